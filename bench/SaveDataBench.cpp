#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempDir.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/BaseSaveData.h"
#include "framework/SaveData/BaseSaveDataStore.h"
#include "framework/SaveData/RecordCipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/// The shape of the game's progress record: the version, then the stage.
class ProgressRecord : public MyLib::SaveData::BaseSaveData {
public:
    int _stg = 0;
    void Clear() override {
        BaseSaveData::Clear();
        _stg = 1;
    }
};

const bool kRegistered = engine::TypeBuilder<ProgressRecord, MyLib::SaveData::BaseSaveData>("Bench.ProgressRecord")
                             .Field("_stg", &ProgressRecord::_stg)
                             .Done();

class ProgressSlot : public MyLib::SaveData::BaseSaveDataStore::BaseData<ProgressRecord> {
public:
    std::string TagName() const override { return "GameData"; }
};

/// A storage folder of its own (SAVEDATA_BENCH_DIR picks the disk; the default is the temp folder), a key and
/// an engine of its own, so that every run reads the storage and keys the cipher afresh.
class Storage {
public:
    Storage() {
        engine::PersistentData::SetOverride(dir_.Dir());
        engine::Log::SetStderrEnabled(false);
        engine::Settings::Instance().LoadText(
            R"({"productName":"Bench","version":"1.0.0","firstScene":"Main","physicsStep":0.02,)"
            R"("layers":["Default"],"values":{"recordKey":"BenchRecordKey16"}})",
            "bench-settings.json");
    }
private:
    static std::string Parent() {
        const char* base = std::getenv("SAVEDATA_BENCH_DIR");
        return base ? base : "";
    }

    engine::Engine engine_;
    engine::testing::TempDir dir_{"savedata-bench", Parent()};
};

// The whole save after a won level: serialise, encrypt, rewrite the main storage file through a rename.
void BM_SaveProgressRecord(benchmark::State& state) {
    Storage storage;
    ProgressSlot slot;
    slot.Load();
    for (auto _ : state) {
        slot.Data()->_stg += 1;
        slot.Save();
    }
}
BENCHMARK(BM_SaveProgressRecord)->Unit(benchmark::kMicrosecond);

// The part of the save that is this code's own: the record's JSON and its encrypted text.
void BM_EncodeProgressRecord(benchmark::State& state) {
    Storage storage;
    ProgressRecord record;
    record.Clear();
    const auto& cipher = MyLib::SaveData::RecordCipher::Shared();
    for (auto _ : state) {
        record._stg += 1;
        benchmark::DoNotOptimize(cipher.Encrypt(engine::JsonRecord::ToText(record)));
    }
}
BENCHMARK(BM_EncodeProgressRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
