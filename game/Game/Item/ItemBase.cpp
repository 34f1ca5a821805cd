/*
 * Handles an item's cycle in a stage: Init records its pose, OnGetItem takes it once, and Reset
 * puts it back for another try. Init must run before the first Reset, which would otherwise move
 * the item to the default pose.
 */
#include "game/Game/Item/ItemBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSoundManager.h"

namespace Project::Game::Item {

namespace {

const bool kEnum = engine::RegisterEnum<ItemType>("Project.Game.Item.ItemType", {{"IronPipe", ItemType::IronPipe}});

const bool kRegistered = engine::TypeBuilder<ItemBase, engine::Behaviour>("Project.Game.Item.ItemBase")
                             .Field("_type", &ItemBase::_type)
                             .Field("_value", &ItemBase::_value)
                             .Field("_getSe", &ItemBase::_getSe)
                             .Field("_body", &ItemBase::_body)
                             .Done();

}  // namespace

void ItemBase::Init() {
    isGet_ = false;
    _initPosition = GetTransform()->Position();
    _initRotation = GetTransform()->Rotation();
}

void ItemBase::Reset() {
    isGet_ = false;
    GetTransform()->Position(_initPosition);
    GetTransform()->Rotation(_initRotation);
    // The body may have been attached elsewhere since, so it is brought back under the item; an
    // unset _body is skipped.
    if (engine::Transform* body = _body.Get()) body->SetParent(GetTransform(), true);
    GetSceneObject()->SetActive(true);
}

void ItemBase::OnGetItem() {
    if (isGet_) return;
    isGet_ = true;
    GetSceneObject()->SetActive(false);
    // The sound comes from the GameManager's sound component, not from this hidden object.
    PlayGetSe();
}

void ItemBase::PlayGetSe() {
    GameManager* game = GameManager::Instance();
    if (GameSoundManager* sound = game ? game->Sound() : nullptr) sound->PlaySe(_getSe, true);
}

}  // namespace Project::Game::Item
