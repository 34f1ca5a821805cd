// Opens the SDL window under a private Xvfb server, draws frames and closes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// Tries each PATH entry in turn, or /usr/bin and /bin when PATH is unset. For the last entry end
// becomes p.size(), so start moves one past it and the loop stops.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

/// The offscreen backend's display lives for the process and keeps Mesa's driver loaded; without it, closing
/// the window unloads the driver and a sanitizer's leak report can no longer name (and skip) its allocations.
void KeepGlDriverLoaded() {
    // A failure is ignored on purpose: the null backend is chosen again just when the offscreen
    // one was really switched on.
    std::string ignored;
    if (Graphics::UseOffscreen(16, 16, &ignored)) Graphics::UseNull();
}

/// A private X server on a free display number, stopped when the object goes.
class Xvfb {
public:
    // Starts the server and blocks until it reports its display number through a pipe, or until
    // the pipe closes without one. A failed fork also ends here as "Xvfb did not start": pid_ is
    // then -1, the parent closes the sole write end and the read finds the end of the pipe.
    bool Start(std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "pipe failed";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The write end stays open across exec, so its number can be handed to Xvfb as the
            // -displayfd argument.
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached if exec fails. _exit skips the exit handlers and stdio buffers copied from
            // the test process, and closes the pipe so that the parent stops waiting.
            _exit(127);
        }
        // The parent has to drop its copy of the write end; otherwise the read below would never
        // see the end of the pipe if the child died.
        close(fds[1]);
        std::string number;
        char c;
        // Xvfb writes the display number once it accepts clients.
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start";
            return false;
        }
        display_ = ":" + number;
        return true;
    }
    // Waiting after the signal reaps the child, so no zombie process is left behind. The test on
    // pid_ covers an object that was never started or whose fork failed.
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Empty until Start has succeeded; afterwards in the form ":99" for display number 99.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(WindowTest, UnderXvfb_OpensDrawsFramesAndCloses) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    KeepGlDriverLoaded();
    // Declared before the window, so it is destroyed after it and the window never outlives its
    // display.
    Xvfb server;
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    // SDL reads both variables when its video part starts, so they must be set before OpenWindow.
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    testing::TestEngine engine;
    WindowOptions options;
    options.title = "Window test";
    auto window = OpenWindow(options, &error);
    ASSERT_TRUE(window) << error;
    // These are the sizes WindowOptions gives by default; the 1280 x 1280 server screen has room
    // for them.
    EXPECT_EQ(window->Width(), 540);
    EXPECT_EQ(window->Height(), 960);
    ASSERT_TRUE(Graphics::UseWindow(*window, &error)) << error;
    EXPECT_EQ(Graphics::Backend(), GraphicsBackend::Window);
    EXPECT_EQ(Screen::Width(), 540);

    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->ClearFlags(CameraClear::SolidColor);
    cam->BackgroundColor(Color(0.0f, 0.5f, 1.0f, 1.0f));
    std::vector<WindowEvent> events;
    for (int i = 0; i < 5; ++i) {
        window->PollEvents([&](const WindowEvent& e) { events.push_back(e); });
        engine.RunFrame();
    }
    // The back buffer is read before the swap, at the end of the frame.
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine.RunFrame();
    ASSERT_TRUE(shot);
    // The centre of the 540 x 960 picture. The tolerance of 0.02 is about five steps of an 8-bit
    // channel, enough for 0.5, which has no exact byte value.
    Color c = shot->GetPixel(270, 480);
    EXPECT_NEAR(c.r, 0.0f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 1.0f, 0.02f);

    // The backend lets go of the window before the window is destroyed.
    Graphics::UseNull();
    window.reset();
}

TEST(WindowTest, UnderXvfb_XdotoolClicksAndKeys_ArriveAsWindowEvents) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    KeepGlDriverLoaded();
    Xvfb server;
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowOptions options;
    options.title = "Input window";
    auto window = OpenWindow(options, &error);
    ASSERT_TRUE(window) << error;
    // Throws away the events that come from opening the window, before the input is sent.
    window->PollEvents([](const WindowEvent&) {});

    // The search waits for a window with the title set above, so the two texts must agree. %1 is
    // the window found, and the mouse position is relative to it. The focus is set first because
    // the key press goes to the focused window.
    std::string command =
        "xdotool search --sync --name 'Input window' windowfocus --sync mousemove --window %1 100 200 "
        "click 1 key Escape >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<WindowEvent> events;
    auto has = [&](WindowEvent::Type t) {
        for (auto& e : events) {
            if (e.type == t) return true;
        }
        return false;
    };
    // Both releases come after their presses, so once they have arrived the presses are in the
    // list too. The 5 s limit keeps a lost event from hanging the test; the checks below then
    // report it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline &&
           !(has(WindowEvent::Type::MouseUp) && has(WindowEvent::Type::KeyUp))) {
        window->PollEvents([&](const WindowEvent& e) { events.push_back(e); });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool sawDown = false, sawBack = false;
    for (auto& e : events) {
        if (e.type == WindowEvent::Type::MouseDown) {
            sawDown = true;
            // Button 1 of xdotool, the left one, arrives as button 0.
            EXPECT_EQ(e.button, 0);
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 200);
        }
        // Escape is expected to arrive as a key press flagged as "back".
        if (e.type == WindowEvent::Type::KeyDown && e.isBack) sawBack = true;
    }
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(has(WindowEvent::Type::MouseUp));
    EXPECT_TRUE(sawBack);
}

}  // namespace
}  // namespace engine
