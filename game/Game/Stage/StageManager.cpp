/*
 * Collects a stage's event points, units, splines and items from its child objects in Init, and
 * answers later queries from those lists. Accessors filter the lists at each call, so Init and
 * Reset also reach the items through the filtered view. The goal point found in Init drives the
 * goal's pose and its hiding, with the stage's own pose as fallback. The stage record arrives
 * separately, through OnLoaded.
 */
#include "game/Game/Stage/StageManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Common/CommonDefine.h"
#include "game/Common/Director.h"
#include "game/Game/GameManager.h"
#include "game/Game/Item/ItemBase.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"
#include "game/Game/Unit/SplinePath.h"

namespace Project::Game::Stage {

namespace {

const bool kRegistered = engine::TypeBuilder<StageManager, engine::Behaviour>("Project.Game.Stage.StageManager").Done();

template <class T>
std::vector<engine::Ptr<T>> Gather(const StageManager& stage) {
    std::vector<engine::Ptr<T>> out;
    for (T* found : stage.GetComponentsInChildren<T>()) out.emplace_back(found);
    return out;
}

template <class T>
std::vector<T*> Live(const std::vector<engine::Ptr<T>>& list) {
    // Checked only at the moment of the call: the result holds plain pointers that do not follow
    // later destruction.
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& p : list) {
        if (p) out.push_back(p.Get());
    }
    return out;
}

}  // namespace

void StageManager::Wake() {
    engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    if (!active || active->Name() != Common::CommonDefine::GameSceneName) GameManager::LoadScene();
}

void StageManager::OnLoaded(int id) {
    stageId_ = id;
    // Cleared before the lookup, so an early return or an unknown id cannot leave the previous
    // stage's record behind.
    masterData_.reset();
    // A stage opened without the persistent root (a test scene, say) simply has no record.
    if (!Common::Director::ExistsInstance()) return;
    const Common::StageMasterFile* stages = Common::Director::Instance()->MasterData().Stage();
    if (const Common::StageMasterData* record = stages ? stages->GetData(id) : nullptr) masterData_ = *record;
}

void StageManager::Init() {
    const std::vector<EventPoint*> points = GetComponentsInChildren<EventPoint>();
    for (EventPoint* point : points) point->Init();
    // A repeated Init must not keep an old goal. The first Goal point in the gathered order wins
    // and later ones are ignored.
    _goalPoint.Reset();
    for (EventPoint* point : points) {
        if (point->EventType() == StageEventType::Goal) {
            _goalPoint.Reset(point);
            break;
        }
    }
    splinePaths_ = Gather<Unit::SplinePath>(*this);
    // IsMultiPlayer counts this stored list, not the filtered one, so a prisoner destroyed later
    // still counts.
    playerUnits_ = Gather<Unit::PlayerUnit>(*this);
    rivalUnits_ = Gather<Unit::RivalUnit>(*this);
    items_ = Gather<Item::ItemBase>(*this);
    for (Item::ItemBase* item : Items()) item->Init();
}

void StageManager::Reset() {
    for (Item::ItemBase* item : Items()) item->Reset();
}

std::vector<Unit::PlayerUnit*> StageManager::PlayerUnits() const { return Live(playerUnits_); }
std::vector<Unit::RivalUnit*> StageManager::RivalUnits() const { return Live(rivalUnits_); }
std::vector<Unit::SplinePath*> StageManager::SplinePaths() const { return Live(splinePaths_); }
std::vector<Item::ItemBase*> StageManager::Items() const { return Live(items_); }

void StageManager::OnGoal() {
    // Only the object is deactivated; _goalPoint stays set for the pose queries.
    if (EventPoint* goal = _goalPoint.Get()) goal->GetSceneObject()->SetActive(false);
}

engine::Vector3 StageManager::GoalPosition() const {
    return _goalPoint ? _goalPoint->GetTransform()->Position() : GetTransform()->Position();
}

engine::Quaternion StageManager::GoalRotation() const {
    return _goalPoint ? _goalPoint->GetTransform()->Rotation() : GetTransform()->Rotation();
}

}  // namespace Project::Game::Stage
