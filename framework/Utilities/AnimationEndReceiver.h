#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Utility {

/// Reports when the state playing on layer 0 of its object's animator has played through once; its object is
/// deactivated first.
class AnimationEndReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.AnimationEndReceiver")

public:
    engine::BindableEvent<>& OnEnd() { return _onEnd; }

    void Update() override;

    engine::BindableEvent<> _onEnd;

private:
    engine::Ptr<engine::Animator> _animator;
};

}  // namespace MyLib::Utility
