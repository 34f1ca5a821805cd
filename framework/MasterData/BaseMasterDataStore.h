#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "framework/MasterData/BaseMasterFile.h"

namespace MyLib::MasterData {

/// Base of a store that loads all of its master-data tables in parallel, once, and then calls back.
class BaseMasterDataStore {
public:
    /// Starts loading one table and returns the task of that load.
    using LoadFunc = std::function<engine::Task<void>()>;

    BaseMasterDataStore();
    virtual ~BaseMasterDataStore();
    BaseMasterDataStore(const BaseMasterDataStore&) = delete;
    BaseMasterDataStore& operator=(const BaseMasterDataStore&) = delete;

    /// False until every table of the store has loaded once.
    bool IsLoadedAll() const;

    /// One loader per table; the base has none (nullopt), which makes a load fail.
    virtual std::optional<std::vector<LoadFunc>> LoadFuncList() const;

    /// Loads the table "MasterData/<fileName>.asset" as TFile; empty when the catalog yields none. A table of
    /// TData that is not a TFile is an error.
    template <class TFile, class TData>
    static engine::Task<engine::Ptr<TFile>> LoadFile(std::string fileName);

    /// Starts LoadAllAsync without waiting; its errors go to the log and then onComplete never runs.
    void LoadAll(std::function<void()> onComplete = ActionExtensions::EmptyAction);
    /// Starts every table load before awaiting any, then marks the store loaded and calls back. Once loaded,
    /// it calls back at once. A store destroyed while loading calls nothing back.
    engine::Task<void> LoadAllAsync(std::function<void()> onComplete = ActionExtensions::EmptyAction);

private:
    struct State {
        bool loadedAll = false;
    };
    std::shared_ptr<State> state_;
};

template <class TFile, class TData>
engine::Task<engine::Ptr<TFile>> BaseMasterDataStore::LoadFile(std::string fileName) {
    std::string address = std::string(BaseMasterFile<TData>::DirectoryPath) + fileName + ".asset";
    engine::Ptr<BaseMasterFile<TData>> file = co_await BaseMasterFile<TData>::Load(std::move(fileName));
    if (!file) co_return nullptr;
    auto* table = dynamic_cast<TFile*>(file.Get());
    if (!table) {
        throw std::runtime_error("Master data \"" + address + "\" is a " + file->TypeName() +
                                 ", not the table type its store loads");
    }
    co_return engine::Ptr<TFile>(table);
}

}  // namespace MyLib::MasterData
