#pragma once

#include <string>
#include <vector>

namespace engine {

struct ContentCheckReport {
    int entries = 0;
    std::vector<std::string> problems;
};

/// Loads every catalog entry of a content folder and builds every template and scene (without waking
/// them), in an engine of its own. Layer names must be set up before (the settings).
ContentCheckReport CheckContent(const std::string& dir);

}  // namespace engine
