#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A window event in plain engine terms, so that modules reading events need no windowing library.
struct WindowEvent {
    enum class Type {
        Quit,
        Resized,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchUp,
        TouchMove,
    };
    Type type = Type::Quit;
    /// Pixels with the origin at the window's top-left corner; for Resized, the new size.
    int x = 0;
    int y = 0;
    /// Mouse button (0 left, 1 right, 2 middle); for touches, the finger index.
    int button = 0;
    /// The windowing library's key code (SDL keycodes).
    int key = 0;
    /// Escape or the Android back key.
    bool isBack = false;
    bool repeat = false;
};

/// A desktop window with a GL 3.3 core context.
class Window {
public:
    virtual ~Window() = default;

    /// Drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetSize(int width, int height) = 0;
    /// Hands every pending event to fn, in arrival order.
    virtual void PollEvents(const std::function<void(const WindowEvent&)>& fn) = 0;
    virtual void SwapBuffers() = 0;
    virtual void MakeCurrent() = 0;
};

struct WindowOptions {
    std::string title = "Game";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool visible = true;
    /// 1 waits for the display's refresh on swap.
    int swapInterval = 0;
};

/// Opens a window with a GL 3.3 core context; null (and `error` filled) when no display can be opened.
std::unique_ptr<Window> OpenWindow(const WindowOptions& options, std::string* error = nullptr);

}  // namespace engine
