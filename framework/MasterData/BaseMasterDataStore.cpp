/*
 * Runs the table loaders of a store together and records completion in a shared state block, which
 * the loading coroutine watches through a weak pointer.
 */
#include "framework/MasterData/BaseMasterDataStore.h"

namespace MyLib::MasterData {

BaseMasterDataStore::BaseMasterDataStore() : state_(std::make_shared<State>()) {}

BaseMasterDataStore::~BaseMasterDataStore() = default;

bool BaseMasterDataStore::IsLoadedAll() const { return state_->loadedAll; }

std::optional<std::vector<BaseMasterDataStore::LoadFunc>> BaseMasterDataStore::LoadFuncList() const {
    return std::nullopt;
}

void BaseMasterDataStore::LoadAll(std::function<void()> onComplete) {
    LoadAllAsync(std::move(onComplete)).Forget("loading the master data");
}

engine::Task<void> BaseMasterDataStore::LoadAllAsync(std::function<void()> onComplete) {
    // Only the state is touched after the wait: the store may be gone by then.
    std::weak_ptr<State> weak = state_;
    if (!state_->loadedAll) {
        std::optional<std::vector<LoadFunc>> loaders = LoadFuncList();
        // Only nullopt fails here; an empty list is accepted.
        if (!loaders) throw std::logic_error("The master-data store has no table loaders");
        std::vector<engine::Task<void>> loads;
        loads.reserve(loaders->size());
        for (const LoadFunc& load : *loaders) {
            if (!load) throw std::logic_error("A master-data table loader is empty");
            loads.push_back(load());
        }
        co_await engine::WhenAll(std::move(loads));
        auto state = weak.lock();
        if (!state) co_return;
        // Reached only if the wait did not throw: after a failed load the flag stays false and a
        // later call runs the loaders again.
        state->loadedAll = true;
    }
    // The callback is a by-value parameter held by the coroutine itself, so calling it needs
    // nothing from the store.
    if (onComplete) onComplete();
}

}  // namespace MyLib::MasterData
