#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"

namespace unit_test {

/// Runs every prisoner's and then every officer's physics update on each physics step, as the unit manager does.
class StepDriver : public engine::Behaviour {
public:
    void PhysicsStep() override;

    std::vector<engine::Ptr<Project::Game::Unit::PlayerUnit>> players;
    std::vector<engine::Ptr<Project::Game::Unit::RivalUnit>> rivals;
};

}  // namespace unit_test
