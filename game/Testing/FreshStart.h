#pragma once

namespace unit_test {

/// What a new process of the game would find, for runs of the whole game inside one test or benchmark process.
struct FreshStart {
    /// The storage is read afresh and the start-up hooks run again.
    static void Reset();
    /// Saves `stage` as the stage the next level plays; call it once the game's storage is there (from the
    /// runner's onStarted hook).
    static void SaveStage(int stage);
};

}  // namespace unit_test
