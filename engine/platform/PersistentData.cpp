#include "engine/platform/PersistentData.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::string overrideDir;
    std::string product = "Unnamed";
    std::string lastCreated;
    // A folder that cannot be made is tried again at each use (it may become possible), but reported once.
    std::string lastReported;
};

State& S() {
    static State state;
    return state;
}

std::string StripTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string DefaultFor(const std::string& product) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return StripTrailingSlash(base) + "/" + product;
}

}  // namespace

std::string PersistentData::DefaultPath() {
    std::lock_guard lock(S().mutex);
    return DefaultFor(S().product);
}

std::string PersistentData::Path() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string dir = s.overrideDir.empty() ? DefaultFor(s.product) : s.overrideDir;
    if (dir != s.lastCreated) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            if (dir != s.lastReported) Log::Error("Cannot create the data folder " + dir + ": " + error.message());
            s.lastReported = dir;
        } else {
            s.lastCreated = dir;
        }
    }
    return dir;
}

void PersistentData::SetOverride(std::string dir) {
    std::lock_guard lock(S().mutex);
    S().overrideDir = dir.empty() ? std::string() : StripTrailingSlash(std::move(dir));
}

void PersistentData::SetProductName(std::string name) {
    std::lock_guard lock(S().mutex);
    S().product = std::move(name);
}

const std::string& PersistentData::ProductName() { return S().product; }

}  // namespace engine
