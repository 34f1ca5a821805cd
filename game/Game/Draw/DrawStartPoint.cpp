/*
 * Hides a marker while its stroke is drawn and shows it again afterwards. Initialize and EndDraw
 * both show it through SetActive, which copies the base marker's animation time so that a marker
 * hidden for a while rejoins the common rhythm.
 */
#include "game/Game/Draw/DrawStartPoint.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Game/Unit/PlayerUnit.h"

namespace Project::Game::Draw {

namespace {

const bool kRegistered = engine::TypeBuilder<DrawStartPoint, engine::Behaviour>("Project.Game.Draw.DrawStartPoint")
                             .Field("_animator", &DrawStartPoint::_animator)
                             .Field("_basePoint", &DrawStartPoint::_basePoint)
                             .Done();

}  // namespace

void DrawStartPoint::Initialize(DrawStartPoint* basePoint, Unit::PlayerUnit* unit) {
    _basePoint.Reset(basePoint);
    Unit.Reset(unit);
    // The marker moves before it is shown, so it does not appear at its old place.
    if (unit) GetTransform()->Position(unit->GetTransform()->Position());
    SetActive(true);
}

void DrawStartPoint::SetActive(bool value) {
    GetSceneObject()->SetActive(value);
    if (!value) return;
    // The base marker itself has no base; every other marker joins its pulse.
    if (DrawStartPoint* base = _basePoint.Get(); base && base != this) SetAnimationTime(base->GetAnimationTime());
}

void DrawStartPoint::StartDraw() { SetActive(false); }

void DrawStartPoint::EndDraw() { SetActive(true); }

float DrawStartPoint::GetAnimationTime() const {
    // Layer 0 is also the layer that SetAnimationTime plays; the two must match for the copied
    // time to fit.
    return _animator ? _animator->GetCurrentStateInfo(0).normalizedTime : 0.0f;
}

void DrawStartPoint::SetAnimationTime(float time) {
    // Hash 0 names the layer's current state.
    if (_animator) _animator->Play(0, 0, time);
}

}  // namespace Project::Game::Draw
