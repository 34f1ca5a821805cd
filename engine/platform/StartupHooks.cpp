#include "engine/platform/StartupHooks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> fn;
    bool ran = false;
};

struct State {
    std::vector<Hook> hooks;
    bool ran = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool StartupHooks::Register(std::string name, std::function<void()> hook) {
    S().hooks.push_back(Hook{std::move(name), std::move(hook)});
    return true;
}

void StartupHooks::RunOnce() {
    State& s = S();
    s.ran = true;
    std::stable_sort(s.hooks.begin(), s.hooks.end(), [](const Hook& a, const Hook& b) { return a.name < b.name; });
    // By index: a hook may register another, which then runs in this pass too.
    for (size_t i = 0; i < s.hooks.size(); ++i) {  // NOLINT(modernize-loop-convert)
        if (s.hooks[i].ran) continue;
        s.hooks[i].ran = true;
        std::function<void()> fn = s.hooks[i].fn;
        std::string name = s.hooks[i].name;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("Start-up hook " + name + " failed: " + e.what());
        }
    }
}

bool StartupHooks::HasRun() { return S().ran; }

void StartupHooks::ResetForTests() {
    S().ran = false;
    for (auto& h : S().hooks) h.ran = false;
}

}  // namespace engine
