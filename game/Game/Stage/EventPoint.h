#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/Game/Stage/StageEventType.h"

namespace Project::Game::Stage {

/// A special point of a stage, such as its goal.
class EventPoint : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Stage.EventPoint")

public:
    StageEventType EventType() const { return _eventType; }
    /// Called once when the stage initialises; kinds of point with set-up of their own override it.
    virtual void Init() {}

    StageEventType _eventType = StageEventType::Goal;
};

}  // namespace Project::Game::Stage
