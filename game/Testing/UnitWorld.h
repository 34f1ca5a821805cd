/*
 * Sets up a small stage on a test engine, so that tests can run units without the shipped content.
 * Construct it, add prisoners, officers and walls, call Init once, then advance it with Steps and
 * look at the units or at `goals`. The driver takes the place of UnitManager's physics update;
 * there is no input or drawing here.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestEngine.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"
#include "game/Game/Unit/RivalUnitSwing.h"
#include "game/Game/Unit/ViewArea.h"
#include "game/Testing/StepDriver.h"

namespace unit_test {

using namespace Project::Game;
using namespace Project::Game::Unit;

/// A "Main" scene with a game manager and a stage root; units are added under the stage, then Init() gathers
/// them and initialises them like the unit manager.
struct UnitWorld {
    // Seconds per step: 50 steps make one second of play.
    static constexpr float kStep = 0.02f;

    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // other members. The plain pointers below refer to objects in its scene.
    engine::testing::TestEngine engine{kStep};
    engine::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    Stage::StageManager* stage = nullptr;
    StepDriver* driver = nullptr;

    UnitWorld();

    static int UnitLayer();

    // The part prisoners and officers share: an object under the stage with a kinematic body and a
    // capsule centred 1 above its origin.
    engine::SceneObject* Body(const std::string& name, const engine::Vector3& position, float radius);

    // The default type is Boss, so pass another type for the rest of a group that should have one
    // boss.
    PlayerUnit* AddPrisoner(const std::string& name, const engine::Vector3& position,
                            PlayerUnitType type = PlayerUnitType::Boss, float radius = 0.3f);

    RivalUnit* AddOfficer(const std::string& name, const engine::Vector3& position, float viewRadius = 2.0f,
                          float viewAngle = 90.0f) {
        return Officer<RivalUnit>(name, position, viewRadius, viewAngle);
    }

    // Lets a test add its own class derived from RivalUnit. T must offer _model, _exclamationIcon
    // and _viewArea, and the driver must be able to hold it as a RivalUnit.
    template <class T>
    T* Officer(const std::string& name, const engine::Vector3& position, float viewRadius, float viewAngle) {
        engine::SceneObject* o = Body(name, position, 0.3f);
        auto* unit = o->AddComponent<T>();
        auto* model = o->AddComponent<UnitModel>();
        // Without this, Idle and Move would resolve to the prisoner's state names.
        model->_isPolice = true;
        unit->_model = model;
        unit->_exclamationIcon = engine::SceneObject::Create(name + "Exclamation", scene);
        engine::SceneObject* eye = engine::SceneObject::Create(name + "View", scene);
        eye->GetTransform().SetParent(&o->GetTransform(), false);
        // The eye sits 1 above the officer's origin, and ViewArea casts its wall rays level from
        // there. For an officer at height 0, a wall centred at height 0 and 1 tall ends at 0.5 and
        // hides nothing.
        eye->GetTransform().LocalPosition(engine::Vector3(0, 1, 0));
        auto* view = eye->AddComponent<ViewArea>();
        // Written straight to the fields, so no fan is built at this point.
        view->_radius = viewRadius;
        view->_angle = viewAngle;
        unit->_viewArea = view;
        driver->rivals.emplace_back(unit);
        return unit;
    }

    engine::SceneObject* AddWall(const engine::Vector3& center, const engine::Vector3& size);

    /// Gathers the stage and initialises every unit, prisoners first.
    void Init();

    // Steps(50) advances the world by 50 * 0.02 = 1 second.
    void Steps(int count) { engine.RunFrames(count); }

    // Units in the order they reported the goal; one that reports twice is listed twice.
    std::vector<PlayerUnit*> goals;
};

}  // namespace unit_test
