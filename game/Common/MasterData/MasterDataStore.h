#pragma once

#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "framework/MasterData/BaseMasterDataStore.h"
#include "game/Common/MasterData/StageMasterFile.h"

#include <memory>
#include <optional>
#include <vector>

namespace Project::Common {

/// The game's master data: the stage list.
class MasterDataStore : public MyLib::MasterData::BaseMasterDataStore {
public:
    MasterDataStore();
    ~MasterDataStore() override;

    /// The stage list once loaded; null before, and when the catalog has none.
    StageMasterFile* Stage() const { return stage_->Get(); }

    /// A new list on every call, with the stage list's loader.
    std::optional<std::vector<LoadFunc>> LoadFuncList() const override;
    engine::Task<void> LoadStageMasterFile();

private:
    // Shared with a running load, which may outlive the store.
    std::shared_ptr<engine::Ptr<StageMasterFile>> stage_;
};

}  // namespace Project::Common
