#include "engine/platform/PersistentData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

/// The folder's settings belong to the current engine.
struct State : EngineService {
    std::mutex mutex;
    std::string overrideDir;
    std::string product = "Unnamed";
    std::string lastCreated;
    // A folder that cannot be made is tried again at each use (it may become possible), but reported once.
    std::string lastReported;
};

constexpr const char* kLockName = ".lock";

State& S() { return Engine::Current().Service<State>(); }

/// The lock file of each folder this process holds, open for the process's life: the lock is the process's, so
/// that its engines share the folder.
struct Holds {
    std::mutex mutex;
    std::map<std::string, int> held;
};

Holds& H() {
    static Holds holds;
    return holds;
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

bool PersistentData::Hold(std::string& problem) {
    problem.clear();
    const std::string dir = Path();
    std::lock_guard lock(H().mutex);
    if (H().held.count(dir)) return true;
    auto unlocked = [&](int error) {
        Log::Warning("The data folder " + dir + " cannot be locked (" + std::generic_category().message(error) +
                     "); another game on it would not be noticed");
        return true;
    };
    const std::string path = dir + "/" + kLockName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return unlocked(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            problem = "The data folder " + dir +
                      " is in use by another game; only one game at a time can keep "
                      "its progress there";
            return false;
        }
        return unlocked(error);
    }
    H().held[dir] = fd;
    // Nothing else writes here now, so every temporary file left is a dead run's.
    if (int removed = FileIO::RemoveLeftovers(dir); removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file(s) from " + dir);
    }
    return true;
}

const std::string& PersistentData::ProductName() { return S().product; }

}  // namespace engine
