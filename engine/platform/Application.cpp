/*
 * Keeps focus, pause and the version override in a service of the current engine, and passes frame
 * rate and quitting straight to the engine. A focus or pause notice is compared with the stored
 * value, stored, then sent on.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

struct ApplicationState : EngineService {
    bool focused = true;
    bool paused = false;
    std::string version;  // set by the application; the settings' version when empty
};

ApplicationState& State() { return Engine::Current().Service<ApplicationState>(); }

}  // namespace

int Application::TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
// Zero and negative rates are folded into -1, so 0 and -5 both reach the engine as -1 while 60
// passes unchanged.
void Application::TargetFrameRate(int fps) { Engine::Current().TargetFrameRate(fps <= 0 ? -1 : fps); }

std::string Application::Version() {
    const std::string& set = State().version;
    return set.empty() ? Settings::Instance().Version() : set;
}

void Application::Version(std::string version) { State().version = std::move(version); }

void Application::Quit() { Engine::Current().Quit(); }
bool Application::QuitRequested() { return Engine::Current().QuitRequested(); }

bool Application::IsFocused() { return State().focused; }
bool Application::IsPaused() { return State().paused; }

void Application::NotifyFocus(bool focused) {
    auto& s = State();
    if (s.focused == focused) return;
    // Stored before the send, so a behaviour that asks IsFocused() while handling the event gets
    // the new value.
    s.focused = focused;
    Engine::Current().SendApplicationFocus(focused);
}

void Application::NotifyPause(bool paused) {
    auto& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    Engine::Current().SendApplicationPause(paused);
}

}  // namespace engine
