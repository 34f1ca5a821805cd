#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Game/GameSe.h"
#include "game/Game/Item/ItemType.h"

namespace Project::Game::Item {

/// A pick-up item of a stage. Taken once by the first prisoner that touches it, put back by every reset.
class ItemBase : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Item.ItemBase")

public:
    ItemType Type() const { return _type; }
    float Value() const { return _value; }
    bool IsGet() const { return isGet_; }

    /// Available, and the current world pose remembered.
    void Init();
    /// Available again at the remembered pose, with its body back under it, shown.
    void Reset();
    /// Taken: hidden, and its pick-up sound plays. A second call does nothing.
    virtual void OnGetItem();
    void PlayGetSe();

    ItemType _type = ItemType::IronPipe;
    float _value = 0.0f;
    GameSe _getSe = GameSe::None;
    engine::Ptr<engine::Transform> _body;

private:
    bool isGet_ = false;
    engine::Vector3 _initPosition;
    engine::Quaternion _initRotation = engine::Quaternion::Identity();
};

}  // namespace Project::Game::Item
