#pragma once

// A fresh start of the shipped game inside the test process, as a new run of the program would be.

#include <filesystem>
#include <functional>
#include <string>

#include "CommandLine.h"
#include "engine/platform/StartupHooks.h"
#include "framework/Managers/NobriStorageManager.h"
#include "game/Common/SaveData/SaveDataStore.h"

namespace apptest {

/// The command line of a fresh headless start of the shipped game on the data folder; the storage file is read
/// afresh and the start-up hooks run again, as in a new process.
inline app::CommandLine FreshStart(const std::filesystem::path& dataDir, const std::string& contentDir) {
    NobriStorageManager::Reset();
    engine::StartupHooks::ResetForTests();
    app::CommandLine line;
    line.headless = true;
    line.dataDir = dataDir.string();
    line.contentDir = contentDir;
    return line;
}

/// Saves `stage` as the progress once the game has started, before its first frame.
inline std::function<void()> StartAt(int stage) {
    return [stage] {
        Project::Common::SaveDataStore store;
        store.Game().Load().SetStage(stage);
        store.Game().Save();
    };
}

}  // namespace apptest
