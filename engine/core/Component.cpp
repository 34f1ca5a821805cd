/*
 * Forwards transform lookups to the owning scene object and has that owner resync when a
 * behaviour's enabled flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform* Component::GetTransform() const { return owner_ ? &owner_->GetTransform() : nullptr; }

void Behaviour::Enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (GetSceneObject() && !destroyed_) {
        // Callbacks during the sync may destroy this behaviour; the guard keeps its memory until
        // they return.
        Engine::WalkGuard guard(Engine::Current());
        GetSceneObject()->SyncBehaviours();
    }
}

bool Behaviour::IsActiveAndEnabled() const { return live_ && !destroyed_; }

}  // namespace engine
