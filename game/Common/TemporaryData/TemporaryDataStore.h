#pragma once

#include "game/Common/TemporaryData/GameTemporaryData.h"

#include <memory>

namespace Project::Common {

/// In-memory data that lives as long as the process.
class TemporaryDataStore {
public:
    TemporaryDataStore();

    GameTemporaryData& Game() const { return *game_; }

private:
    std::unique_ptr<GameTemporaryData> game_;
};

}  // namespace Project::Common
