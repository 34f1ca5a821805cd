// Offscreen GL through EGL's surfaceless platform: no display is needed, and the screen is a framebuffer
// object of the requested size.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/render/detail/Device.h"

namespace engine::detail {
namespace {

// The display is process-wide and stays initialised: terminating it would unload the driver, which later
// contexts need again (tests open one after another).
EGLDisplay SharedDisplay(std::string* error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    if (display != EGL_NO_DISPLAY || tried) {
        if (display == EGL_NO_DISPLAY && error) *error = "no surfaceless EGL display";
        return display;
    }
    tried = true;
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        if (error) *error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        if (error) *error = "no surfaceless EGL display could be initialised";
        return EGL_NO_DISPLAY;
    }
    display = d;
    return display;
}

class EglContext final : public GlContext {
public:
    ~EglContext() override {
        if (display_ != EGL_NO_DISPLAY) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
            if (frameFence_) glDeleteSync(frameFence_);
            FreeScreen();
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        }
    }

    bool Open(int width, int height, std::string* error) {
        auto fail = [&](const std::string& what) {
            if (error) *error = what + " (EGL error 0x" + Hex(eglGetError()) + ")";
            return false;
        };
        display_ = SharedDisplay(error);
        if (display_ == EGL_NO_DISPLAY) return false;
        if (!eglBindAPI(EGL_OPENGL_API)) return fail("eglBindAPI(OpenGL) failed");
        const EGLint attributes[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT) return fail("eglCreateContext (OpenGL 3.3 core) failed");
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return fail("eglMakeCurrent failed");
        Resize(width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "offscreen framebuffer incomplete";
            return false;
        }
        return true;
    }

    void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
    unsigned ScreenFramebuffer() const override { return fbo_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Resize(int width, int height) override {
        if (width < 1) width = 1;
        if (height < 1) height = 1;
        if (fbo_ && width == width_ && height == height_) return;
        FreeScreen();
        width_ = width;
        height_ = height;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (Device* d = Device::Current()) d->InvalidateState();
    }

    // No swap chain holds the caller back here, so without a wait the CPU could queue frame after frame ahead of
    // a software rasteriser that falls behind (a busy machine, few cores), and each queued frame keeps its binned
    // commands alive. Waiting for the frame before this one allows one frame in flight, as double buffering does.
    void Present() override {
        GLsync previous = frameFence_;
        frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        if (previous) {
            glClientWaitSync(previous, 0, kFrameWaitLimitNs);
            glDeleteSync(previous);
        }
    }

private:
    static std::string Hex(EGLint v) {
        static const char* digits = "0123456789ABCDEF";
        std::string s;
        for (int shift = 12; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
        return s;
    }

    void FreeScreen() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = color_ = depth_ = 0;
    }

    // A stalled driver must not hang the program: after this long, it goes on without the wait.
    static constexpr GLuint64 kFrameWaitLimitNs = 5'000'000'000;

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLsync frameFence_ = nullptr;
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

std::unique_ptr<GlContext> CreateEglContext(int width, int height, std::string* error) {
    auto context = std::make_unique<EglContext>();
    if (!context->Open(width, height, error)) return nullptr;
    return context;
}

}  // namespace engine::detail
