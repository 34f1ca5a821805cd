/*
 * Polls the animator each frame and, at the end of the state, switches the object off and raises
 * the event.
 */
#include "framework/Utilities/AnimationEndReceiver.h"

#include "engine/core/SceneObject.h"

namespace MyLib::Utility {
namespace {

const bool kRegistered = engine::TypeBuilder<AnimationEndReceiver, engine::Behaviour>(AnimationEndReceiver::kTypeName)
                             .Field("_onEnd", &AnimationEndReceiver::_onEnd)
                             .Done();

}  // namespace

void AnimationEndReceiver::Update() {
    if (!_animator) {
        _animator.Reset(GetComponent<engine::Animator>());
        if (!_animator) return;
    }
    if (_animator->GetCurrentStateInfo(0).normalizedTime < 1.0f) return;
    // Deactivation comes before the event, so a listener may reactivate the object without that
    // being undone.
    GetSceneObject()->SetActive(false);
    _onEnd.Invoke();
}

}  // namespace MyLib::Utility
