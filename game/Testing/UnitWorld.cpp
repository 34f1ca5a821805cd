/*
 * Builds the scene, stage and units that UnitWorld offers to tests. The constructor makes the
 * manager, the stage and the driver, which the Add methods rely on. Each added unit goes under the
 * stage, where Init finds it, and into the driver's list, which moves it on every physics step.
 */
#include "game/Testing/UnitWorld.h"

namespace unit_test {

UnitWorld::UnitWorld() {
    // The same indices as the shipped settings, since the game caches them per process.
    engine::Layers::SetName(8, "Unit");
    engine::Layers::SetName(9, "Item");
    engine::Layers::SetName(10, "DrawArea");
    engine::Layers::SetName(11, "DrawStartPoint");
    engine::Layers::SetName(12, "GoalPoint");
    // The same length as the step the test engine is built with.
    engine::Time::FixedDeltaTime(kStep);
    scene = &engine.Get().Scenes().CreateScene("Main");
    engine.Get().Scenes().SetActiveScene(scene);
    manager = engine::SceneObject::Create("GameManager", scene)->AddComponent<GameManager>();
    stage = engine::SceneObject::Create("Stage", scene)->AddComponent<Stage::StageManager>();
    manager->Stage(stage);
    driver = engine::SceneObject::Create("Driver", scene)->AddComponent<StepDriver>();
}

int UnitWorld::UnitLayer() { return Project::Common::CommonDefine::GetLayerIndex(Project::Common::Layer::Unit); }

engine::SceneObject* UnitWorld::Body(const std::string& name, const engine::Vector3& position, float radius) {
    engine::SceneObject* o = engine::SceneObject::Create(name, scene);
    o->GetTransform().SetParent(stage->GetTransform(), false);
    // Set after parenting, so `position` is where the body stands in the world and not an offset
    // from the stage.
    o->GetTransform().Position(position);
    o->Layer(UnitLayer());
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->UseGravity(false);
    // Kinematic and without gravity, so the body stays where the unit's code puts it and needs no
    // floor.
    body->IsKinematic(true);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->Radius(radius);
    capsule->Center(engine::Vector3(0, 1, 0));
    return o;
}

PlayerUnit* UnitWorld::AddPrisoner(const std::string& name, const engine::Vector3& position, PlayerUnitType type,
                                   float radius) {
    engine::SceneObject* o = Body(name, position, radius);
    auto* unit = o->AddComponent<PlayerUnit>();
    unit->_type = type;
    // The model gets no animator, so PlayAnime on it logs a warning and returns.
    unit->_model = o->AddComponent<UnitModel>();
    // The icons and the pipe are separate objects at the scene's root; they are not children of
    // the unit.
    unit->_terribleIcon = engine::SceneObject::Create(name + "Fright", scene);
    unit->_bossIcon = engine::SceneObject::Create(name + "Boss", scene);
    unit->_itemIronPipe = engine::SceneObject::Create(name + "Pipe", scene);
    driver->players.emplace_back(unit);
    return unit;
}

// Walls stand at the scene's root and, unlike the bodies, are not put on the unit layer.
engine::SceneObject* UnitWorld::AddWall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::SceneObject* o = engine::SceneObject::Create("Wall", scene);
    o->GetTransform().Position(center);
    o->AddComponent<engine::BoxCollider>()->Size(size);
    return o;
}

void UnitWorld::Init() {
    // Has to come first: the loops below walk the lists that the stage gathers here. Units added
    // later are not initialised by this call.
    stage->Init();
    // There is no start point to pass. The callback captures this world, so the world must stay at
    // its address while its units can still report a goal.
    for (PlayerUnit* p : stage->PlayerUnits()) p->Initialize(nullptr, [this](PlayerUnit& u) { goals.push_back(&u); });
    for (RivalUnit* r : stage->RivalUnits()) r->Initialize();
}

}  // namespace unit_test
