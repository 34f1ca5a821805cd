#pragma once

namespace Project::Common {

/// Flags of the running process; never stored.
class GameTemporaryData {
public:
    /// True once the first fade-in of the process has finished.
    bool IsInitialize() const { return isInitialize_; }
    void OnCompleteInitialize();

private:
    bool isInitialize_ = false;
};

}  // namespace Project::Common
