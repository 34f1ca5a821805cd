#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/WindowInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

constexpr const char* kInnerFlag = "ENGINE_INPUT_XVFB_INNER";

/// Opens a real window, clicks into it with xdotool and checks what input saw.
void ClickInRealWindow() {
    testing::TestEngine engine;
    WindowOptions options;
    options.title = "input-xvfb-" + std::to_string(::getpid());
    std::string error;
    auto window = OpenWindow(options, &error);
    ASSERT_NE(window, nullptr) << error;
    WindowInput::Attach(*window);
    EXPECT_EQ(Screen::Width(), window->Width());
    engine.RunFrames(5);

    std::string click = "xdotool search --sync --name '" + options.title + "' mousemove --window %1 100 200 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);

    bool down = false;
    bool up = false;
    Vector3 at;
    for (int i = 0; i < 500 && !up; ++i) {
        engine.RunFrame();
        if (Input::GetMouseButtonDown(0)) {
            down = true;
            at = Input::MousePosition();
        }
        up = down && Input::GetMouseButtonUp(0);
        usleep(2000);
    }
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
    EXPECT_EQ(at.x, 100.f);
    EXPECT_EQ(at.y, static_cast<float>(Screen::Height() - 1 - 200));
    WindowInput::Detach();
}

// The test starts a virtual display and runs itself again inside it, so that it needs no display of its own;
// xdotool's click then travels through the X server, SDL and the window into the engine's input.
TEST(WindowInputXvfbTest, ClickInARealWindowReachesInputAtTheFlippedPoint) {
    if (std::getenv(kInnerFlag)) {
        ClickInRealWindow();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const testing::TempDir temp("xvfb-input");
    std::string log = temp.File("run.log");
    std::string command = std::string("env ") + kInnerFlag + "=1 xvfb-run -a -s '-screen 0 1024x1280x24' " + self +
                          " --gtest_filter=WindowInputXvfbTest.* > " + log + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
}  // namespace engine
