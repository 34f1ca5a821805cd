/*
 * Feeds a window's events into the current engine and passes the screen's size requests back to
 * that window. Attach stores the window in an engine service and registers a hook that polls it;
 * each polled event goes through Route, which hands it to input, the screen or the application.
 * Detach finds the same service record and undoes the link, so Attach can also be used to switch
 * windows.
 */
#include "engine/input/WindowInput.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The window is not owned here, so Detach must run before it is destroyed. A null window means
// nothing is attached.
struct WindowLink : EngineService {
    Window* window = nullptr;
    Engine::HookId hook = 0;
};

// The row is flipped in window pixels, then scaled. With a 600-high window and a 1200-high screen,
// y = 0 gives 599 * 2 = 1198 and y = 599 gives 0.
Vector2 ToScreen(int x, int y) {
    float sx = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::WindowWidth());
    float sy = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::WindowHeight());
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::WindowHeight() - 1 - y) * sy};
}

}  // namespace

void WindowInput::Attach(Window& window) {
    // An earlier link has to go first: its hook id would be overwritten below and could no longer
    // be removed.
    Detach();
    auto& engine = Engine::Current();
    auto& link = engine.Service<WindowLink>();
    link.window = &window;
    // Ahead of input sampling, so that this frame's events count in this frame.
    link.hook = engine.AddHook(frame::kWindowEvents, [&link] {
        if (link.window) link.window->PollEvents([](const WindowEvent& e) { Route(e); });
    });
    // Reports the starting size without waiting for a Resized event.
    Screen::SetSize(window.Width(), window.Height());
    Screen::SetWindowRequestHandler([&link](const ScreenWindowRequest& request) {
        if (link.window) link.window->SetSize(request.width, request.height);
    });
}

void WindowInput::Detach() {
    auto* engine = Engine::CurrentIfAny();
    if (!engine) return;
    auto* link = engine->ServiceIfAny<WindowLink>();
    if (!link || !link->window) return;
    engine->RemoveHook(link->hook);
    link->window = nullptr;
    Screen::SetWindowRequestHandler({});
}

void WindowInput::Route(const WindowEvent& e) {
    using Type = WindowEvent::Type;
    auto& input = InputSystem::Current();
    switch (e.type) {
        case Type::Quit:
            Application::Quit();
            break;
        case Type::Resized:
            // For this event x and y carry the new width and height, not a position.
            Screen::SetSize(e.x, e.y);
            break;
        case Type::FocusGained:
            Application::NotifyFocus(true);
            break;
        case Type::FocusLost:
            Application::NotifyFocus(false);
            break;
        case Type::Minimized:
            Application::NotifyPause(true);
            break;
        case Type::Restored:
            Application::NotifyPause(false);
            break;
        case Type::MouseDown:
            input.PointerDown(ToScreen(e.x, e.y), e.button);
            break;
        case Type::MouseUp:
            input.PointerUp(ToScreen(e.x, e.y), e.button);
            break;
        case Type::MouseMove:
            input.PointerMove(ToScreen(e.x, e.y));
            break;
        case Type::TouchDown:
            input.TouchBegan(e.button, ToScreen(e.x, e.y));
            break;
        case Type::TouchMove:
            input.TouchMoved(e.button, ToScreen(e.x, e.y));
            break;
        case Type::TouchUp:
            input.TouchEnded(e.button, ToScreen(e.x, e.y));
            break;
        case Type::KeyDown:
        case Type::KeyUp: {
            // Held-key repeats stop here, so they never reach input as further presses.
            if (e.repeat) break;
            KeyCode key = e.isBack ? KeyCode::Escape : KeyCodeFromWindowKey(e.key);
            // Keys without a mapping are dropped.
            if (key == KeyCode::None) break;
            if (e.type == Type::KeyDown) {
                input.KeyDown(key);
            } else {
                input.KeyUp(key);
            }
            break;
        }
    }
}

}  // namespace engine
