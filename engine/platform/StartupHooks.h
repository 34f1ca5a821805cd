#pragma once

#include <functional>
#include <string>

namespace engine {

/// Functions that run once per engine, before the first scene loads (registered at static initialisation).
class StartupHooks {
public:
    /// Returns true so that the call can initialise a static. Hooks run in name order, so the order does not
    /// depend on how the program was linked.
    static bool Register(std::string name, std::function<void()> hook);
    /// Runs every hook that has not run yet in the current engine; an exception thrown by a hook is logged and
    /// the others still run.
    static void RunOnce();
    /// Whether the current engine ran the hooks.
    static bool HasRun();
};

}  // namespace engine
