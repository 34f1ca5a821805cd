#pragma once

#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"

namespace MyLib::MasterData {

/// Holds the loads of master-data tables for the engine's life: tables are read once and stay in memory.
class MasterFileLoads final : public engine::EngineService {
public:
    static void Keep(engine::AssetHandle handle);
    static int Count();

private:
    std::vector<engine::AssetHandle> handles_;
};

}  // namespace MyLib::MasterData
