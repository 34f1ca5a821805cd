#include "engine/platform/StartupHooks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> fn;
};

/// The hooks the program holds, registered at static initialisation: the same for every engine.
std::vector<Hook>& Registered() {
    static std::vector<Hook> hooks;
    return hooks;
}

/// Which hooks ran, for each engine.
struct Runs : EngineService {
    std::vector<std::string> ran;
    bool any = false;
};

}  // namespace

bool StartupHooks::Register(std::string name, std::function<void()> hook) {
    Registered().push_back(Hook{std::move(name), std::move(hook)});
    return true;
}

void StartupHooks::RunOnce() {
    Runs& runs = Engine::Current().Service<Runs>();
    runs.any = true;
    std::vector<Hook>& hooks = Registered();
    std::stable_sort(hooks.begin(), hooks.end(), [](const Hook& a, const Hook& b) { return a.name < b.name; });
    // By index: a hook may register another, which then runs in this pass too.
    for (size_t i = 0; i < hooks.size(); ++i) {  // NOLINT(modernize-loop-convert)
        const std::string name = hooks[i].name;
        if (std::find(runs.ran.begin(), runs.ran.end(), name) != runs.ran.end()) continue;
        runs.ran.push_back(name);
        std::function<void()> fn = hooks[i].fn;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("Start-up hook " + name + " failed: " + e.what());
        }
    }
}

bool StartupHooks::HasRun() { return Engine::Current().Service<Runs>().any; }

}  // namespace engine
