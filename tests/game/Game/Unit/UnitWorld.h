/*
 * Provides a small game world in which unit tests run without loading a level. The constructor
 * sets up layers, time step, scene, game manager and stage; tests then add units and walls, call
 * Init once the units are in place, and advance time with Steps. Units go both under the stage,
 * which gathers them for initialisation, and into StepDriver, which updates them on physics steps.
 * The world must stay where it was built, because the goal callback keeps its address.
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

namespace unit_test {

using namespace Project::Game;
using namespace Project::Game::Unit;

/// Runs every prisoner's and then every officer's physics update on each physics step, as the unit manager does.
class StepDriver : public engine::Behaviour {
public:
    // Prisoners go first, so an officer's update works with what the prisoners have done in this
    // same step. Empty entries are skipped.
    void PhysicsStep() override {
        for (auto& p : players) {
            if (p) p->UpdatePhysics();
        }
        for (auto& r : rivals) {
            if (r) r->UpdatePhysics();
        }
    }
    // Filled as units are added, so the update order within each list is the order of the calls
    // that added them.
    std::vector<engine::Ptr<PlayerUnit>> players;
    std::vector<engine::Ptr<RivalUnit>> rivals;
};

/// A "Main" scene with a game manager and a stage root; units are added under the stage, then Init() gathers
/// them and initialises them like the unit manager.
struct UnitWorld {
    static constexpr float kStep = 0.02f;

    // Declared before the pointers and built first, so the engine is running by the time the
    // constructor body creates scene objects.
    engine::testing::TestEngine engine{kStep};
    engine::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    Stage::StageManager* stage = nullptr;
    StepDriver* driver = nullptr;

    UnitWorld() {
        // The same indices as the shipped settings, since the game caches them per process.
        engine::Layers::SetName(8, "Unit");
        engine::Layers::SetName(9, "Item");
        engine::Layers::SetName(10, "DrawArea");
        engine::Layers::SetName(11, "DrawStartPoint");
        engine::Layers::SetName(12, "GoalPoint");
        // The fixed step equals the frame step given to the engine, so one frame carries one
        // physics step: Steps(20) is 0.4 s.
        engine::Time::FixedDeltaTime(kStep);
        scene = &engine.Get().Scenes().CreateScene("Main");
        engine.Get().Scenes().SetActiveScene(scene);
        manager = engine::SceneObject::Create("GameManager", scene)->AddComponent<GameManager>();
        stage = engine::SceneObject::Create("Stage", scene)->AddComponent<Stage::StageManager>();
        // The stage is still empty here; its unit lists are filled by Init.
        manager->Stage(stage);
        driver = engine::SceneObject::Create("Driver", scene)->AddComponent<StepDriver>();
    }

    static int UnitLayer() { return Project::Common::CommonDefine::GetLayerIndex(Project::Common::Layer::Unit); }

    // Makes the part common to prisoners and officers. The parent is set before the position, so
    // the position given is the final one in the world.
    engine::SceneObject* Body(const std::string& name, const engine::Vector3& position, float radius) {
        engine::SceneObject* o = engine::SceneObject::Create(name, scene);
        o->GetTransform().SetParent(stage->GetTransform(), false);
        o->GetTransform().Position(position);
        o->Layer(UnitLayer());
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->UseGravity(false);
        // Kinematic and without gravity, the body rests where it was put until the unit's own code
        // takes control.
        body->IsKinematic(true);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->Radius(radius);
        // The object's origin is at the feet, so the capsule is centred one unit above it.
        capsule->Center(engine::Vector3(0, 1, 0));
        return o;
    }

    // Gives the prisoner the references its code works with. The icons and the pipe are separate
    // bare objects in the scene, so tests can check whether they are active. The returned pointer
    // is not for the caller to delete.
    PlayerUnit* AddPrisoner(const std::string& name, const engine::Vector3& position,
                            PlayerUnitType type = PlayerUnitType::Boss, float radius = 0.3f) {
        engine::SceneObject* o = Body(name, position, radius);
        auto* unit = o->AddComponent<PlayerUnit>();
        unit->_type = type;
        unit->_model = o->AddComponent<UnitModel>();
        unit->_terribleIcon = engine::SceneObject::Create(name + "Fright", scene);
        unit->_bossIcon = engine::SceneObject::Create(name + "Boss", scene);
        unit->_itemIronPipe = engine::SceneObject::Create(name + "Pipe", scene);
        // This entry is what gets the unit its physics updates; an object made by Body alone
        // receives none from the driver.
        driver->players.emplace_back(unit);
        return unit;
    }

    RivalUnit* AddOfficer(const std::string& name, const engine::Vector3& position, float viewRadius = 2.0f,
                          float viewAngle = 90.0f) {
        return Officer<RivalUnit>(name, position, viewRadius, viewAngle);
    }

    // The type parameter lets a test use its own kind of officer with the same wiring. T needs the
    // model, icon and view members set here and must fit into the driver's list of RivalUnit
    // pointers.
    template <class T>
    T* Officer(const std::string& name, const engine::Vector3& position, float viewRadius, float viewAngle) {
        engine::SceneObject* o = Body(name, position, 0.3f);
        auto* unit = o->AddComponent<T>();
        auto* model = o->AddComponent<UnitModel>();
        // Makes the model answer with the police names for the animations that differ.
        model->_isPolice = true;
        unit->_model = model;
        unit->_exclamationIcon = engine::SceneObject::Create(name + "Exclamation", scene);
        engine::SceneObject* eye = engine::SceneObject::Create(name + "View", scene);
        // As a child of the officer, the eye moves and turns with it, one unit above the ground.
        eye->GetTransform().SetParent(&o->GetTransform(), false);
        eye->GetTransform().LocalPosition(engine::Vector3(0, 1, 0));
        auto* view = eye->AddComponent<ViewArea>();
        view->_radius = viewRadius;
        view->_angle = viewAngle;
        unit->_viewArea = view;
        driver->rivals.emplace_back(unit);
        return unit;
    }

    // Size is the full extent: a depth of 0.2 centred at z = 1.2 puts the near face at 1.1. The
    // object keeps its initial layer, and tests assign another when it should not act as a wall.
    engine::SceneObject* AddWall(const engine::Vector3& center, const engine::Vector3& size) {
        engine::SceneObject* o = engine::SceneObject::Create("Wall", scene);
        o->GetTransform().Position(center);
        o->AddComponent<engine::BoxCollider>()->Size(size);
        return o;
    }

    /// Gathers the stage and initialises every unit, prisoners first.
    void Init() {
        // Has to come first, since the loops below read the lists it fills. A unit added after
        // this call is updated by the driver but not initialised.
        stage->Init();
        for (PlayerUnit* p : stage->PlayerUnits())
            p->Initialize(nullptr, [this](PlayerUnit& u) { goals.push_back(&u); });
        for (RivalUnit* r : stage->RivalUnits()) r->Initialize();
    }

    void Steps(int count) { engine.RunFrames(count); }

    // Prisoners in the order they reported the goal, one entry per report, so a repeated report
    // shows up as a duplicate. The pointers do not own the units.
    std::vector<PlayerUnit*> goals;
};

}  // namespace unit_test
