#include "framework/Managers/LocalCacheManager.h"

#include "engine/core/Engine.h"

namespace {

/// Each engine starts with an empty table.
struct LocalCache : engine::EngineService {
    std::map<std::string, std::any> dictionary;
};

}  // namespace

std::map<std::string, std::any>& LocalCacheManager::Dictionary() {
    return engine::Engine::Current().Service<LocalCache>().dictionary;
}
