#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationLoadResult.h"
#include "engine/core/Object.h"
#include "engine/math/KeyframeCurve.h"

namespace engine {

/// One animated value: an object found by a relative path from the animator's object ("" is the object
/// itself, "Body/Arm" a descendant) and a property:
///   "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z" on the transform;
///   "color.r|g|b|a" on the first component with a registered colour field named "color" or "_color";
///   "<Registered.Type>.<field>" for a number or bool field, with ".x|y|z|w" or ".r|g|b|a" for a vector or
///   colour field, on the first component of that type.
struct AnimationCurveBinding {
    std::string path;
    std::string property;
    KeyframeCurve curve;
};

/// Keyframe curves and timed events. Clips are content files (JSON).
class AnimationClip : public Object {
public:
    AnimationClip() = default;

    float Length() const { return length_; }
    void Length(float seconds) { length_ = seconds; }
    bool Loop() const { return loop_; }
    void Loop(bool loop) { loop_ = loop; }

    const std::vector<AnimationCurveBinding>& Curves() const { return curves_; }
    void SetCurve(std::string path, std::string property, KeyframeCurve curve);

    /// Kept sorted by time; events at the same time keep their insertion order.
    const std::vector<std::unique_ptr<AnimationEvent>>& Events() const { return events_; }
    void AddEvent(float time, std::string functionName);
    AnimationEvent& AddEvent(std::unique_ptr<AnimationEvent> event);

    /// Bumped on every change of curves or events, so that animators bind again.
    unsigned Version() const { return version_; }

    /// Reads a clip file:
    ///   {"length": 1, "loop": true,
    ///    "curves": [{"path": "", "property": "localPosition.x", "interpolation": "linear"|"smooth",
    ///                "keys": [[time, value], [time, value, inTangent, outTangent], ...]}],
    ///    "events": [{"time": 0.5, "function": "OnStep", "int": 1, "float": 0.5, "string": "s"}]}
    /// Without "length" the clip lasts until its last key or event.
    static AnimationLoadResult<AnimationClip> FromJson(std::string_view text, std::string_view source);
    static AnimationLoadResult<AnimationClip> FromFile(const std::string& path);

private:
    float length_ = 0;
    bool loop_ = false;
    unsigned version_ = 0;
    std::vector<AnimationCurveBinding> curves_;
    std::vector<std::unique_ptr<AnimationEvent>> events_;
};

}  // namespace engine
