/*
 * Collects load handles in a vector owned by an engine service.
 */
#include "framework/MasterData/MasterFileLoads.h"

namespace MyLib::MasterData {

void MasterFileLoads::Keep(engine::AssetHandle handle) {
    engine::Engine::Current().Service<MasterFileLoads>().handles_.push_back(std::move(handle));
}

int MasterFileLoads::Count() {
    auto* loads = engine::Engine::Current().ServiceIfAny<MasterFileLoads>();
    // Without the service the count is 0, not an error.
    return loads ? static_cast<int>(loads->handles_.size()) : 0;
}

}  // namespace MyLib::MasterData
