/*
 * Makes an officer turn on its spot instead of walking. Swing builds a sequence of pause, turn and
 * completion, and the turn feeds its angles to ApplySwingAngle, which rotates the officer and
 * redraws the ribbons. Completion flips _isReturn and sets Idle, which a looping officer's next
 * physics step takes as the signal for another turn. Found, Grab, Strike and Reset kill the
 * sequence.
 */
#include "game/Game/Unit/RivalUnitSwing.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/BezierKnot.h"
#include "engine/tween/Tween.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace Project::Game::Unit {

using engine::Vector3;

namespace {

const bool kRegistered = engine::TypeBuilder<RivalUnitSwing, RivalUnit>("Project.Game.Unit.RivalUnitSwing")
                             .Field("_swingAreaSplines", &RivalUnitSwing::_swingAreaSplines)
                             .Field("_splineMeshes", &RivalUnitSwing::_splineMeshes)
                             .Field("_swingAngle", &RivalUnitSwing::_swingAngle)
                             .Field("_idleDuration", &RivalUnitSwing::_idleDuration)
                             .Field("_isLoop", &RivalUnitSwing::_isLoop)
                             .Field("_isReturn", &RivalUnitSwing::_isReturn)
                             .Field("_angle", &RivalUnitSwing::_angle)
                             .Done();

constexpr float kTransition = 0.2f;
constexpr size_t kFront = 0;
constexpr size_t kRear = 1;

// fmod keeps the sign of its input, so negative results get a full turn added: -90 becomes 270,
// and 450 becomes 90.
float Repeat360(float angle) {
    const float r = std::fmod(angle, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

RivalUnitSwing::RivalUnitSwing() = default;
RivalUnitSwing::~RivalUnitSwing() = default;

void RivalUnitSwing::Initialize() {
    RivalUnit::Initialize();
    _angle = 0.0f;
    SetRibbonShown(kRear, _isLoop);
    UpdateSwingArea();
}

void RivalUnitSwing::UpdatePhysics() {
    // UpdatePhysicsCommon must stay out of this override: a turn runs in the Move state, and
    // without a path the base would call EndMove at once and cut that state short. After Reset the
    // state is Stop, so looping waits for StartMove.
    if (_isLoop && State() == UnitState::Idle) Swing();
    Search();
}

void RivalUnitSwing::Reset() {
    RivalUnit::Reset();
    // A sequence left running would write _angle and the rotation again after they are restored.
    StopSwing();
    _isReturn = false;
    _angle = 0.0f;
    SetRibbonShown(kFront, true);
    SetRibbonShown(kRear, _isLoop);
    ResetContainerRotations();
    // Reads _angle, so it follows the reset to 0: the front ribbon then spans the whole swing and
    // the rear one has no length.
    UpdateSwingArea();
}

void RivalUnitSwing::StartMove() {
    if (engine::Rigidbody* body = MyRigidbody()) body->IsKinematic(false);
    MoveDistance(0.0f);
    Swing();
}

// Starts from the exact end of the range, so no error adds up over turns. The duration is the
// angle over the speed: 90 degrees at speed 30 take 3 seconds, and a negative swing angle takes as
// long as a positive one.
void RivalUnitSwing::Swing() {
    // Set before the pause, so UpdatePhysics does not start a second turn meanwhile. Move also
    // keeps the sight search running.
    State(UnitState::Move);
    float end = 0.0f;
    if (_isReturn) {
        _angle = _swingAngle;
        end = 0.0f;
    } else {
        _angle = 0.0f;
        end = _swingAngle;
    }
    // A turn with no speed would last for ever; it is made at once instead.
    const float duration = MoveSpeed() > 0.0f ? std::fabs(_swingAngle) / MoveSpeed() : 0.0f;
    StopSwing();
    // The callbacks hold this handle and test it, so they do nothing once the officer is
    // destroyed.
    engine::Ptr<RivalUnitSwing> self(this);
    _sequence = engine::Sequence::Create()
                    .AppendInterval(_idleDuration)
                    .AppendCallback([self] {
                        if (self) self->PlayAnime(UnitAnimeType::Move, kTransition);
                    })
                    .Append(engine::Tween::FromTo(_angle, end, duration,
                                                  [self](float angle) {
                                                      if (self) self->ApplySwingAngle(angle);
                                                  })
                                .SetEase(engine::Ease::InOutSine))
                    .OnComplete([self] {
                        if (!self) return;
                        self->_isReturn = !self->_isReturn;
                        self->State(UnitState::Idle);
                        self->PlayAnime(UnitAnimeType::Idle, kTransition);
                    })
                    .SetUpdate(engine::UpdatePhase::Physics)
                    .SetLink(*GetSceneObject());
}

void RivalUnitSwing::ApplySwingAngle(float angle) {
    _angle = angle;
    // A start yaw of 350 with a swing angle of 20 gives 370, the same facing as 10.
    TransformExtensions::SetEulerAnglesY(*GetTransform(), Repeat360(InitialRotation().EulerAngles().y) + _angle);
    // Ribbon angles are relative to the start facing, so the containers must not turn along with
    // the officer.
    ResetContainerRotations();
    UpdateSwingArea();
}

void RivalUnitSwing::Found(UnitBase& unit) {
    RivalUnit::Found(unit);
    // Otherwise the turn would fight the LookAt tween just started, and its completion would set
    // Idle and undo Found. The same goes for the states set by Grab and Strike.
    StopSwing();
    SetRibbonShown(kFront, false);
    SetRibbonShown(kRear, false);
}

void RivalUnitSwing::Grab(UnitBase& unit) {
    RivalUnit::Grab(unit);
    StopSwing();
    SetRibbonShown(kFront, false);
    SetRibbonShown(kRear, false);
}

void RivalUnitSwing::Strike(UnitBase& unit) {
    RivalUnit::Strike(unit);
    StopSwing();
    SetRibbonShown(kFront, false);
    SetRibbonShown(kRear, false);
}

// The sector covers _angle plus and minus half the view angle. The front ribbon runs from the far
// edge of the whole range back to the sector's leading edge, the rear one from the near edge up to
// its trailing edge.
void RivalUnitSwing::UpdateSwingArea() {
    const Project::Game::Unit::ViewArea* viewArea = ViewArea();
    const float radius = viewArea ? viewArea->Radius() : 0.0f;
    const float viewAngle = viewArea ? viewArea->Angle() : 0.0f;
    // Mirrors both arcs for a swing to the negative side.
    const float s = _swingAngle >= 0.0f ? 1.0f : -1.0f;
    const float r = radius / 2.0f;

    if (kFront < _swingAreaSplines.size()) {
        if (engine::SplineContainer* container = _swingAreaSplines[kFront].Get()) {
            engine::Spline& spline = container->MainSpline();
            spline.Clear();
            const float d = std::fabs(_swingAngle - _angle);
            // With a swing of 90, an angle of 40 and a view angle of 60, d is 50 and m is 2: knots
            // at 120, 100 and 80, then a closing knot at 70, exactly on the sector's edge.
            const int m = std::abs(static_cast<int>(std::floor(d / ArcStep)));
            const float e = _swingAngle + s * viewAngle / 2.0f;
            for (int i = 0; i <= m; ++i) AddSplinePoint(spline, e - s * ArcStep * static_cast<float>(i), r);
            AddSplinePoint(spline, e - s * d, r);
        }
        if (kFront < _splineMeshes.size() && _splineMeshes[kFront]) _splineMeshes[kFront]->GenerateAllMeshes();
    }
    if (!_isLoop) return;
    if (kRear < _swingAreaSplines.size()) {
        if (engine::SplineContainer* container = _swingAreaSplines[kRear].Get()) {
            engine::Spline& spline = container->MainSpline();
            spline.Clear();
            const float a = std::fabs(_angle);
            // With an angle of 50 and a view angle of 60, the knots lie at -30, -10 and 10, and
            // the closing one at 20.
            const int m = std::abs(static_cast<int>(std::floor(a / ArcStep)));
            const float g = -s * viewAngle / 2.0f;
            for (int j = 0; j <= m; ++j) AddSplinePoint(spline, g + s * ArcStep * static_cast<float>(j), r);
            AddSplinePoint(spline, g + s * a, r);
        }
        if (kRear < _splineMeshes.size() && _splineMeshes[kRear]) _splineMeshes[kRear]->GenerateAllMeshes();
    }
}

void RivalUnitSwing::AddSplinePoint(engine::Spline& spline, float angle, float distance) {
    // Angle 0 points along +Z and positive angles turn towards +X: 90 degrees at distance 2 gives
    // (2, 0, 0).
    const float rad = angle * engine::Mathf::Deg2Rad;
    spline.Add(engine::BezierKnot(Vector3(std::sin(rad) * distance, 0.0f, std::cos(rad) * distance)));
}

// Also reached through Initialize before any turn exists, so it must work on an empty sequence.
void RivalUnitSwing::StopSwing() { _sequence.Kill(); }

void RivalUnitSwing::SetRibbonShown(size_t index, bool shown) {
    if (index < _splineMeshes.size()) {
        if (SplinePlaneMesh* mesh = _splineMeshes[index].Get()) mesh->GetSceneObject()->SetActive(shown);
    }
}

void RivalUnitSwing::ResetContainerRotations() {
    for (auto& container : _swingAreaSplines) {
        if (engine::SplineContainer* c = container.Get()) c->GetTransform()->Rotation(InitialRotation());
    }
}

}  // namespace Project::Game::Unit
