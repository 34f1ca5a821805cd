#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// How a curve continues outside its first and last key. Once, ClampForever and Default hold the end value
/// like Clamp; the numbers match the animation clip wrap modes.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per time) arriving at and leaving the key; an infinite one makes the segment a step.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    /// Kept for content round trips; evaluation ignores them.
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A function of time through keys, cubic Hermite between neighbours. Keys are kept sorted by time with
/// at most one key per time when edited through the methods.
class KeyframeCurve {
public:
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    KeyframeCurve() = default;
    /// The keys are sorted by time.
    KeyframeCurve(std::initializer_list<Keyframe> keyframes);
    explicit KeyframeCurve(std::vector<Keyframe> keyframes);

    static KeyframeCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat tangents at both ends.
    static KeyframeCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static KeyframeCurve Constant(float timeStart, float timeEnd, float value);

    /// 0 without keys, the key's value with one.
    float Evaluate(float time) const;

    /// Adds a key whose tangents follow its neighbours (the slope across them, or to the only one).
    /// Returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    /// Returns the new key's index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    /// Replaces the key at index and re-sorts. If another key already sits at the new time, the moved key
    /// keeps its old time. Returns the key's new index; throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    /// Throws std::out_of_range for a bad index.
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys.size()); }

    friend bool operator==(const KeyframeCurve&, const KeyframeCurve&) = default;

private:
    void Sort();
    int IndexOfTime(float time) const;
    void CheckIndex(int index) const;
};

}  // namespace engine
