#pragma once

#include <filesystem>
#include <string>

namespace unit_test {

/// What a new process of the game would find, for runs of the whole game inside one test or benchmark process
/// (each run's own engine runs the start-up hooks and reads the storage afresh).
struct FreshStart {
    /// Saves `stage` as the stage the next level plays; call it once the game's storage is there (from the
    /// runner's onStarted hook).
    static void SaveStage(int stage);
    /// Makes `dest` a copy of the content folder `source` whose stage list holds one stage, the template
    /// "Stages/<stage>.prefab" (the benchmarks' heavy stage is "BenchHeavy").
    static void ContentWithOnlyStage(const std::filesystem::path& source, const std::filesystem::path& dest,
                                     const std::string& stage);
};

}  // namespace unit_test
