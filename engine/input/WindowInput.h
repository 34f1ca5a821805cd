#pragma once

namespace engine {

class Window;
struct WindowEvent;

/// Connects a window to the current engine: its events reach input, the screen and the application at the
/// start of each frame, and the screen's requests reach the window.
class WindowInput {
public:
    static void Attach(Window& window);
    static void Detach();
    /// Routes one event: pointer, touch and key events to input (flipped to a bottom-left origin and scaled to
    /// the rendering resolution), size to the screen, focus and minimise to the application, quit to the loop.
    static void Route(const WindowEvent& event);
};

}  // namespace engine
