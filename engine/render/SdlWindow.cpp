/*
 * Provides the engine's window on SDL2 with an OpenGL 3.3 core context, and the adapter through
 * which the graphics device uses it. OpenWindow creates and opens the window; CreateWindowContext
 * then wraps it without owning it. PollEvents drains SDL's queue and turns each event it knows
 * into a WindowEvent. Sizes and pointer positions are reported in drawable pixels, which can
 * differ from window points on high-density displays.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/render/detail/Device.h"

namespace engine {
namespace {

// Any type other than finger down or up counts as a move, so callers must pass finger events only.
WindowEvent::Type TouchType(Uint32 type) {
    if (type == SDL_FINGERDOWN) return WindowEvent::Type::TouchDown;
    if (type == SDL_FINGERUP) return WindowEvent::Type::TouchUp;
    return WindowEvent::Type::TouchMove;
}

// SDL numbers left, middle and right as 1, 2 and 3, while the engine uses 0 for left, 1 for right
// and 2 for middle. Further buttons just shift down by one, so SDL's 4 becomes 3 and does not
// collide with those.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;
    }
}

class SdlWindow final : public Window {
public:
    // Releases in the reverse order of Open. Each step has its own check because Open may have
    // stopped halfway.
    ~SdlWindow() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const WindowOptions& o, std::string* error) {
        // Adds SDL's own message to the failed step. The error pointer may be null, in which case
        // only the false result tells of the failure.
        auto fail = [&](const char* what) {
            if (error) *error = std::string(what) + ": " + SDL_GetError();
            return false;
        };
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");
        initialised_ = true;
        // The attributes must be set before the window and context are created, as SDL reads them
        // at that point.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // High-density mode lets the drawable be larger than the window's size in points, which is
        // why Width and Height ask for the drawable size.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        window_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) return fail("SDL_CreateWindow failed");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return fail("SDL_GL_CreateContext (OpenGL 3.3 core) failed");
        SDL_GL_MakeCurrent(window_, context_);
        // The swap interval applies to the current context, so this has to follow MakeCurrent. Its
        // result does not affect whether the window opens.
        SDL_GL_SetSwapInterval(o.swapInterval);
        return true;
    }

    int Width() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return w;
    }
    int Height() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return h;
    }
    void SetSize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }
    void MakeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }

    void PollEvents(const std::function<void(const WindowEvent&)>& fn) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // A new event object for each turn keeps fields of one event from leaking into the
            // next.
            WindowEvent out;
            if (Translate(e, out)) fn(out);
        }
    }

private:
    // Returns false for events the engine has no use for, and PollEvents then drops them. Only the
    // fields that belong to the event's type are filled in.
    bool Translate(const SDL_Event& e, WindowEvent& out) const {
        using T = WindowEvent::Type;
        switch (e.type) {
            case SDL_QUIT:
                out.type = T::Quit;
                return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL sends this for changes by the user and by code alike. x and y carry the
                    // new size in pixels, not a position.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = T::Resized;
                        out.x = Width();
                        out.y = Height();
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.type = T::FocusGained;
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = T::FocusLost;
                        return true;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.type = T::Minimized;
                        return true;
                    case SDL_WINDOWEVENT_RESTORED:
                        out.type = T::Restored;
                        return true;
                    // SDL follows the closing of the last window with SDL_QUIT, so a listener can
                    // receive Quit twice and must cope with that.
                    case SDL_WINDOWEVENT_CLOSE:
                        out.type = T::Quit;
                        return true;
                    default:
                        return false;
                }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as synthetic mouse events; the touch events carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID) return false;
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
                out.button = MouseButton(e.button.button);
                ScalePoint(e.button.x, e.button.y, out);
                return true;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
                out.type = T::MouseMove;
                ScalePoint(e.motion.x, e.motion.y, out);
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                out.key = e.key.keysym.sym;
                // Escape on a keyboard and the Android back button are both flagged as back; the
                // key code is still passed on.
                out.isBack = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
                // Holding a key sends further KeyDown events with this flag set, which tells them
                // from the first press.
                out.repeat = e.key.repeat != 0;
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                out.type = TouchType(e.type);
                // The finger's id travels in the button field, so that several touches at once can
                // be told apart.
                out.button = static_cast<int>(e.tfinger.fingerId);
                // SDL gives touch positions as fractions of the window, so they are scaled by the
                // pixel size directly and skip ScalePoint: 0.5 on a width of 1080 gives 540.
                out.x = static_cast<int>(e.tfinger.x * static_cast<float>(Width()));
                out.y = static_cast<int>(e.tfinger.y * static_cast<float>(Height()));
                return true;
            default:
                return false;
        }
    }

    // Mouse coordinates come in window points; the engine works in drawable pixels.
    void ScalePoint(int x, int y, WindowEvent& out) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        int dw = Width(), dh = Height();
        // Multiplying before dividing keeps the fraction of the scale. With 800 points and 1200
        // pixels, x = 101 gives 151, while dividing first would leave a factor of 1. A window size
        // of zero passes the coordinate through and avoids a division by zero.
        out.x = ww > 0 ? x * dw / ww : x;
        out.y = wh > 0 ? y * dh / wh : y;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool initialised_ = false;
};

// Forwards the device's calls to a window it holds by reference, so the window must outlive it.
class WindowContext final : public detail::GlContext {
public:
    explicit WindowContext(Window& w) : window_(w) {}
    void MakeCurrent() override { window_.MakeCurrent(); }
    // In desktop OpenGL, framebuffer 0 is the window's own.
    unsigned ScreenFramebuffer() const override { return 0; }
    int Width() const override { return window_.Width(); }
    int Height() const override { return window_.Height(); }
    void Resize(int width, int height) override { window_.SetSize(width, height); }
    void Present() override { window_.SwapBuffers(); }

private:
    Window& window_;
};

}  // namespace

std::unique_ptr<Window> OpenWindow(const WindowOptions& options, std::string* error) {
    auto w = std::make_unique<SdlWindow>();
    // On failure the unique_ptr destroys the half-opened window, and its destructor releases
    // whatever was acquired.
    if (!w->Open(options, error)) return nullptr;
    return w;
}

namespace detail {
std::unique_ptr<GlContext> CreateWindowContext(Window& window, std::string*) {
    return std::make_unique<WindowContext>(window);
}
}  // namespace detail

}  // namespace engine
