/*
 * Registers the event point and its enum with the type registry under fixed string names, exposing
 * _eventType as a named field.
 */
#include "game/Game/Stage/EventPoint.h"

namespace Project::Game::Stage {

namespace {

const bool kEnum =
    engine::RegisterEnum<StageEventType>("Project.Game.Stage.StageEventType", {{"Goal", StageEventType::Goal}});

const bool kRegistered = engine::TypeBuilder<EventPoint, engine::Behaviour>("Project.Game.Stage.EventPoint")
                             .Field("_eventType", &EventPoint::_eventType)
                             .Done();

}  // namespace

}  // namespace Project::Game::Stage
