#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Task.h"
#include "framework/MasterData/MasterFileLoads.h"
#include "framework/Utility/ContentTasks.h"

namespace MyLib::MasterData {

/// Base of a master-data table: a data asset holding records of TData (a BaseMasterData) in editor order.
template <class TData>
class BaseMasterFile : public engine::DataAsset {
public:
    static constexpr const char* DirectoryPath = "MasterData/";

    const std::vector<TData>& DataList() const { return _dataList; }
    int DataCount() const { return static_cast<int>(_dataList.size()); }

    /// The first record in list order with the id; null when there is none.
    const TData* GetData(int id) const {
        for (const TData& data : _dataList) {
            if (data.Id() == id) return &data;
        }
        return nullptr;
    }

    /// A copy of the records, in table order; changing it leaves the table as it is.
    std::vector<TData> GetAllData() const { return _dataList; }

    /// Loads "MasterData/<fileName>.asset" as a data asset. Empty when the catalog yields nothing or the asset is
    /// not a table of TData. The load is kept for the engine's life, so the table stays in memory.
    static engine::Task<engine::Ptr<BaseMasterFile>> Load(std::string fileName) {
        engine::AssetHandle handle =
            engine::Content::Load(std::string(DirectoryPath) + fileName + ".asset", "dataAsset");
        MasterFileLoads::Keep(handle);
        co_await Utility::ContentTasks::WhenDone(handle);
        co_return engine::Ptr<BaseMasterFile>(handle.ResultAs<BaseMasterFile>());
    }

    /// Starts the registration of a table type TFile (derived from this class) with its record list; add the
    /// table's own fields and finish with Done().
    template <class TFile>
    static engine::TypeBuilder<TFile, engine::DataAsset> Register(std::string fullName) {
        static_assert(std::is_base_of_v<BaseMasterFile, TFile>);
        engine::TypeBuilder<TFile, engine::DataAsset> builder(std::move(fullName));
        std::vector<TData> TFile::*list = &BaseMasterFile::_dataList;
        builder.Field("_dataList", list);
        return builder;
    }

protected:
    BaseMasterFile() = default;

private:
    std::vector<TData> _dataList;
};

}  // namespace MyLib::MasterData
