#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ContentCheckReport {
    int entries = 0;
    std::vector<std::string> problems;
};

/// Loads every catalog entry of a content folder and builds every template and scene (without waking
/// them), in an engine of its own that takes the current engine's settings and layers (content names layers). Then runs
/// `extra` (the application's own checks) with the content still mounted; the errors it logs are problems too.
ContentCheckReport CheckContent(const std::string& dir, const std::function<void()>& extra = {});

}  // namespace engine
