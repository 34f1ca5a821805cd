#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays an animator controller on its scene object: states and transitions per layer, clip curves written to
/// the object and its descendants, animation events sent to the object's behaviours, state-machine behaviours
/// called back. Animators advance in the animation phase of the frame (after the updates).
///
/// Play and cross-fade change the state at once (state queries see the new state); the pose, the events and
/// the behaviours' callbacks follow at the next advance. When an animator is disabled it goes back to its
/// default states and parameter defaults, so it starts from them when it is enabled again.
class Animator : public Behaviour {
    ENGINE_TYPE_NAME("Engine.Animator")

public:
    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimationHash(name); }

    AnimatorController* Controller() const { return controller_.Get(); }
    /// The animator does not own the controller (content, or the test, does).
    void Controller(AnimatorController* controller);

    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void UpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    /// Negative infinity as normalizedTime: a state already playing keeps its time, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// layer -1: the first layer that has the state. Hash 0: the layer's current state. Either hash works.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Blends into the state over a part of the current state's length; the state starts at the offset
    /// (normalised; negative infinity keeps a playing state's time, others start at 0), the blend is
    /// started normalizedTransitionTime of the way through.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0);
    /// Blends over seconds; the state starts fixedTimeOffset seconds in.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0, float normalizedTransitionTime = 0);
    void CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer = -1, float fixedTimeOffset = 0,
                              float normalizedTransitionTime = 0);

    // Parameters by name or by id (StringToHash of the name). A missing parameter logs a warning; bools and
    // triggers read and write each other.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    int ParameterCount() const;

    int LayerCount() const;
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state being blended into; all zero outside a transition.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// Advances by deltaTime seconds (times the animator's speed): what the animation phase does each frame.
    void Update(float deltaTime);
    using Behaviour::Update;

    /// The first state-machine behaviour of type T among all states; null when there is none.
    template <class T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.instance.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.instance.get())) out.push_back(t);
        }
        return out;
    }

    void OnEnable() override;
    void OnDisable() override;

    struct Impl;

private:
    friend struct AnimatorRegistration;

    struct BehaviourInstance {
        int layer;
        int state;
        std::unique_ptr<StateMachineBehaviour> instance;
    };

    void EnsureBuilt();
    void Reset(bool parameters);
    void StartState(int layer, int state, float timeSeconds, float transitionSeconds, float transitionFraction,
                    bool keepIfPlaying);
    int ResolveLayer(int stateHash, int layer, const char* caller) const;
    struct Param;
    Param* FindParam(int id, const char* caller);
    const Param* FindParam(int id, const char* caller) const;

    Ptr<AnimatorController> controller_;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    float speed_ = 1;
    bool applyRootMotion_ = false;

    std::unique_ptr<Impl> impl_;
    std::vector<BehaviourInstance> behaviours_;
};

}  // namespace engine
