#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLoadResult.h"
#include "engine/core/Object.h"

namespace engine {

struct TypeInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state; below 1 it is met again in every loop.
    float exitTime = 1;
    float duration = 0;
    /// Duration in seconds, or in normalised time of the source state.
    bool hasFixedDuration = true;
    /// Normalised time at which the destination starts.
    float offset = 0;
};

/// A state-machine behaviour attached to a state in the controller file: its type and an instance holding
/// the file's field values, copied into a new instance for each animator that plays the controller.
struct StateBehaviourDesc {
    const TypeInfo* type = nullptr;
    std::shared_ptr<const Object> prototype;  // null: the type's defaults
};

struct AnimatorControllerState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "LayerName.StateName"
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourDesc> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    int nameHash = 0;
    int defaultState = 0;
    /// Transitions that may leave any state of the layer (never into the state that is playing).
    std::vector<AnimatorStateTransition> anyStateTransitions;
    /// Behaviours of this layer get OnStateIK.
    bool ikPass = false;
    std::vector<AnimatorControllerState> states;

    int FindState(int hash) const;
    int FindState(std::string_view name) const;
};

/// Layers of states with clips, parameters and transitions. Controllers are content files (JSON).
class AnimatorController : public Object {
public:
    AnimatorController() = default;

    std::vector<AnimatorControllerLayer>& Layers() { return layers_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    std::vector<AnimatorControllerParameter>& Parameters() { return parameters_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    int FindParameter(int hash) const;

    /// Every clip the states use (each once).
    std::vector<AnimationClip*> Clips() const;

    /// Adds a layer or state by name, filling in the hashes; for building controllers in code.
    AnimatorControllerLayer& AddLayer(std::string name);
    AnimatorControllerState& AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip = nullptr);
    int AddParameter(std::string name, AnimatorParameterType type);

    struct LoadOptions {
        /// Finds a clip named by a state's "clip" text (a file path relative to the controller, or an address).
        std::function<AnimationLoadResult<AnimationClip>(const std::string& reference)> resolveClip;
    };

    /// Reads a controller file:
    ///   {"parameters": [{"name": "IsOpen", "type": "Bool", "default": false}],
    ///    "layers": [{"name": "Base Layer", "defaultState": "Idle", "ikPass": false,
    ///      "states": [{"name": "Idle", "clip": "idle.clip.json" | {inline clip}, "speed": 1, "loop": true,
    ///                  "behaviours": [{"type": "Registered.Type", "fields": {...}}],
    ///                  "transitions": [{"to": "Run", "duration": 0.25, "fixedDuration": true,
    ///                                   "hasExitTime": false, "exitTime": 1, "offset": 0,
    ///                                   "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold":
    ///                                   0.1}]}]}],
    ///      "anyStateTransitions": [...]}]}
    /// A state's "loop" defaults to its clip's flag. Condition modes: If, IfNot (bools, triggers), Greater,
    /// Less (numbers), Equals, NotEqual (ints).
    static AnimationLoadResult<AnimatorController> FromJson(std::string_view text, std::string_view source,
                                                            const LoadOptions& options = {});
    /// Clips named by path are read relative to the controller's folder.
    static AnimationLoadResult<AnimatorController> FromFile(const std::string& path);

private:
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimatorControllerParameter> parameters_;
};

}  // namespace engine
