#include "game/Common/MasterData/MasterDataStore.h"

namespace Project::Common {

MasterDataStore::MasterDataStore() : stage_(std::make_shared<engine::Ptr<StageMasterFile>>()) {}

MasterDataStore::~MasterDataStore() = default;

std::optional<std::vector<MasterDataStore::LoadFunc>> MasterDataStore::LoadFuncList() const {
    // The loaders run while the store loads, so the store is alive when one is called.
    auto* self = const_cast<MasterDataStore*>(this);
    return std::vector<LoadFunc>{[self] { return self->LoadStageMasterFile(); }};
}

engine::Task<void> MasterDataStore::LoadStageMasterFile() {
    std::shared_ptr<engine::Ptr<StageMasterFile>> slot = stage_;
    engine::Ptr<StageMasterFile> file = co_await LoadFile<StageMasterFile, StageMasterData>(StageMasterFile::FileName);
    *slot = file;
}

}  // namespace Project::Common
