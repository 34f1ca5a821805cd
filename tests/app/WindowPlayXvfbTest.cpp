#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppProcess.h"
#include "Autoplay.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Button/AnimationButton.h"
#include "game/Game/GameManager.h"
#include "game/Game/UI/GameResult.h"
#include "game/Game/UI/UiManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Project::Game::GameManager;
using Project::Game::GameState;

constexpr const char* kInnerFlag = "APP_WINDOW_PLAY_XVFB_INNER";
constexpr const char* kFrameBufferDir = "APP_WINDOW_PLAY_XVFB_FBDIR";
const std::string kContent = APP_CONTENT;

/// One press, drag and release of the pointer in screen pixels (origin bottom left): the press point first,
/// the release point last.
using Gesture = std::vector<engine::Vector2>;

/// What the autoplay does with the pointer on the first stage, as the input shows it after each frame.
struct Lesson {
    app::LevelReport level;
    bool played = false;
    int width = 0;
    int height = 0;
    std::string title;
    std::vector<Gesture> strokes;
    Gesture ok;
    /// Game seconds from the level turning playable to the first press.
    float settleSeconds = -1.0f;
    /// Points inside the OK button, clear of its label.
    std::vector<engine::Vector2> panelPoints;
    /// The last frame before the first stroke, and the last one before OK is pressed.
    std::unique_ptr<engine::Texture2D> playing;
    std::unique_ptr<engine::Texture2D> result;
};

GameManager* Game() { return GameManager::ExistsInstance() ? GameManager::Instance() : nullptr; }

MyLib::UI::AnimationButton* OkButton() {
    GameManager* game = Game();
    Project::Game::UI::UiManager* ui = game ? game->Ui() : nullptr;
    Project::Game::UI::GameResult* result = ui ? ui->_resultSuccess.Get() : nullptr;
    return result ? result->_okButton.Get() : nullptr;
}

/// Plays the first stage headless in this process and records the pointer. A fresh save starts at the first entry of
/// the stage list, and the autoplay draws that stage's strokes from the shipped book through the level's camera, so
/// the recorded points are the screen pixels a player has to touch.
Lesson Learn(const fs::path& dataDir) {
    Lesson lesson;
    app::CommandLine line;
    line.headless = true;
    line.autoplay = 1;
    line.dataDir = dataDir.string();
    line.contentDir = kContent;

    app::RunHooks hooks;
    hooks.onLevel = [&](const app::LevelReport& level) {
        lesson.level = level;
        lesson.played = true;
    };
    float playableSince = -1.0f;
    bool held = false;
    Gesture* current = nullptr;
    hooks.afterFrame = [&] {
        GameManager* game = Game();
        const bool playing = game && GameManager::IsInit() && game->State() == GameState::Play;
        const bool atResult = game && game->State() == GameState::Result;
        const engine::Vector3 mouse = engine::Input::MousePosition();
        const engine::Vector2 at{mouse.x, mouse.y};
        if (playing && playableSince < 0.0f) playableSince = engine::Time::TimeSinceStart();
        if (engine::Input::GetMouseButtonDown(0)) {
            current = atResult ? &lesson.ok : &lesson.strokes.emplace_back();
            if (!atResult && lesson.strokes.size() == 1)
                lesson.settleSeconds = engine::Time::TimeSinceStart() - playableSince;
            current->assign(1, at);
            held = true;
            return false;
        }
        if (held) {
            if (at.x != current->back().x || at.y != current->back().y) current->push_back(at);
            held = !engine::Input::GetMouseButtonUp(0);
            return false;
        }
        if (playing && lesson.strokes.empty()) lesson.playing = engine::ScreenCapture::CaptureScreenshotAsTexture();
        MyLib::UI::AnimationButton* ok = atResult && lesson.ok.empty() ? OkButton() : nullptr;
        if (ok && ok->GetSceneObject()->ActiveInHierarchy()) {
            lesson.result = engine::ScreenCapture::CaptureScreenshotAsTexture();
            if (auto* rect = dynamic_cast<engine::RectTransform*>(ok->GetTransform())) {
                const auto corners = rect->WorldCorners();
                lesson.panelPoints.clear();
                for (float fx : {0.1f, 0.9f}) {
                    for (float fy : {0.2f, 0.8f}) {
                        lesson.panelPoints.push_back({corners[0].x + (corners[2].x - corners[0].x) * fx,
                                                      corners[0].y + (corners[2].y - corners[0].y) * fy});
                    }
                }
            }
        }
        return false;
    };
    hooks.beforeExit = [&] {
        lesson.width = engine::Screen::Width();
        lesson.height = engine::Screen::Height();
        lesson.title = engine::Settings::Instance().ProductName();
    };
    EXPECT_EQ(app::Run(line, hooks), 0) << "the autoplay did not win the first stage";
    return lesson;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Polls until `done` holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

/// The app binary running on its own, its output going to a file. Killed if it outlives the test.
class AppProcess {
public:
    AppProcess(const std::vector<std::string>& args, const fs::path& log) : log_(log) {
        std::vector<std::string> argv{APP_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~AppProcess() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    std::string Log() const { return ReadText(log_); }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    void Signal(int signal) const {
        if (Running()) ::kill(pid_, signal);
    }

    /// The exit status once it has ended within the time; nothing while it runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        WaitUntil([this] { return !Running(); }, timeout);
        if (Running()) return std::nullopt;
        return status_;
    }

private:
    bool Running() const {
        if (pid_ <= 0 || ended_) return false;
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
        ended_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }

    fs::path log_;
    pid_t pid_ = -1;
    mutable bool ended_ = false;
    mutable int status_ = -1;
};

std::string OutputOf(const std::string& command) { return apptest::RunCommand(command + " 2>&1").output; }

/// Where the window sits on the screen and how big it is.
struct Geometry {
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
};

/// The screen of the virtual display as the server keeps it in its frame buffer file (XWD layout).
class FrameBuffer {
public:
    /// False with `error` set when the file is missing or not laid out as expected.
    bool Read(const fs::path& file, std::string& error) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.size() < 100) {
            error = file.string() + " is missing or too short";
            return false;
        }
        const uint32_t headerSize = Field(0);
        width_ = static_cast<int>(Field(4));
        height_ = static_cast<int>(Field(5));
        lsbFirst_ = Field(7) == 0;
        const uint32_t bitsPerPixel = Field(11);
        stride_ = Field(12);
        masks_[0] = Field(14);
        masks_[1] = Field(15);
        masks_[2] = Field(16);
        offset_ = headerSize + Field(19) * 12;
        if (bitsPerPixel != 32 || masks_[0] == 0 || masks_[1] == 0 || masks_[2] == 0 ||
            bytes_.size() < offset_ + stride_ * static_cast<size_t>(height_)) {
            error = file.string() + ": not a 32-bit true-colour frame buffer";
            return false;
        }
        return true;
    }

    /// X coordinates: the origin at the top left of the screen.
    engine::Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        const size_t at = offset_ + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4;
        uint32_t pixel = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = static_cast<uint8_t>(bytes_[at + static_cast<size_t>(i)]);
            pixel |= byte << (lsbFirst_ ? 8 * i : 8 * (3 - i));
        }
        float channel[3];
        for (int c = 0; c < 3; ++c) {
            const int shift = std::countr_zero(masks_[c]);
            const uint32_t max = masks_[c] >> shift;
            channel[c] = static_cast<float>((pixel & masks_[c]) >> shift) / static_cast<float>(max);
        }
        return {channel[0], channel[1], channel[2], 1.0f};
    }

private:
    uint32_t Field(size_t index) const {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes_[index * 4 + i]);
        return v;
    }

    std::vector<char> bytes_;
    int width_ = 0;
    int height_ = 0;
    bool lsbFirst_ = true;
    size_t stride_ = 0;
    size_t offset_ = 0;
    uint32_t masks_[3] = {};
};

/// Keeps what the window showed as a PNG beside the test's temporary files; says where, for a failure message.
std::string KeepPicture(const FrameBuffer& frame, const Geometry& window, const std::string& name) {
    engine::Texture2D picture(window.width, window.height, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            picture.SetPixel(x, window.height - 1 - y, frame.At(window.x + x, window.y + y));
        }
    }
    const std::string path = ::testing::TempDir() + "window-play-" + std::to_string(::getpid()) + "-" + name + ".png";
    if (!engine::ScreenCapture::WritePng(path, picture)) return "\n  (the window could not be kept as a picture)";
    return "\n  the window as it was: " + path;
}

bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const engine::Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

Geometry GeometryOf(const std::string& window) {
    Geometry g;
    std::istringstream lines(OutputOf("xdotool getwindowgeometry --shell " + window));
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

/// Window pixel coordinates of a screen point: X counts rows from the top.
std::string WindowPoint(const engine::Vector2& p, int height) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(height - 1 - static_cast<int>(std::lround(p.y)));
}

/// An xdotool command that draws the gesture with the left button, about one position a frame.
std::string DragCommand(const std::string& window, const Gesture& gesture, int height) {
    // The pauses around the press and the release let each land in a frame of its own, as a finger would.
    std::string command = "xdotool mousemove --window " + window + " " + WindowPoint(gesture.front(), height) +
                          " sleep 0.25 mousedown 1 sleep 0.25";
    for (size_t i = 1; i < gesture.size(); ++i) {
        command += " mousemove --window " + window + " " + WindowPoint(gesture[i], height) + " sleep 0.02";
    }
    return command + " sleep 0.25 mouseup 1";
}

/// Plays the first stage in a real window with the pointer, then starts the game again on its save.
void PlayInWindow() {
    const engine::testing::TempDir temp("window-play");
    const fs::path root = temp.Dir();

    const Lesson lesson = Learn(root / "lesson");
    ASSERT_TRUE(lesson.played);
    ASSERT_TRUE(lesson.level.won) << lesson.level.Line();
    ASSERT_EQ(lesson.level.stage, 1);
    ASSERT_FALSE(lesson.strokes.empty());
    ASSERT_FALSE(lesson.ok.empty()) << "the autoplay never pressed OK";
    ASSERT_TRUE(lesson.playing && lesson.result);
    ASSERT_EQ(lesson.panelPoints.size(), 4u);
    // The panel must be told apart from the level under it, or seeing it would prove nothing.
    for (const engine::Vector2& p : lesson.panelPoints) {
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        ASSERT_FALSE(Near(lesson.result->GetPixel(x, y), lesson.playing->GetPixel(x, y), 0.15f))
            << "the OK button looks like the level at " << x << "," << y;
    }

    const fs::path data = root / "data";
    AppProcess app({"--content", kContent, "--data-dir", data.string()}, root / "window.log");
    ASSERT_TRUE(app.Started());
    const std::string window = OutputOf("timeout 60 xdotool search --sync --name '^" + lesson.title + "$' | head -n 1");
    ASSERT_FALSE(window.empty() || window.find_first_not_of("0123456789\n") != std::string::npos)
        << "no window named " << lesson.title << ": " << window << "\n"
        << app.Log();
    const std::string id = window.substr(0, window.find('\n'));
    const Geometry geometry = GeometryOf(id);
    ASSERT_EQ(geometry.width, lesson.width);
    ASSERT_EQ(geometry.height, lesson.height);

    ASSERT_TRUE(WaitUntil([&] { return app.Logged("PublisherSdk: LevelStarted 1\n"); }, 60s)) << app.Log();
    // The camera settles on the level as it turns playable; the headless run shows how long that takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(lesson.settleSeconds * 1000.0f) + 500));
    for (const Gesture& stroke : lesson.strokes) {
        ASSERT_EQ(std::system(DragCommand(id, stroke, geometry.height).c_str()), 0);
    }
    const fs::path screen = fs::path(std::getenv(kFrameBufferDir)) / "Xvfb_screen0";
    FrameBuffer frame;
    std::string error;
    if (!WaitUntil([&] { return app.Logged("PublisherSdk: LevelCompleted 1\n"); }, 45s)) {
        frame.Read(screen, error);
        FAIL() << "the drawn stroke did not win" << KeepPicture(frame, geometry, "play") << "\n" << app.Log();
    }
    auto pixel = [&](const engine::Vector2& p) {
        return frame.At(geometry.x + static_cast<int>(p.x), geometry.y + geometry.height - 1 - static_cast<int>(p.y));
    };
    auto shown = [&] {
        if (!frame.Read(screen, error)) return false;
        for (const engine::Vector2& p : lesson.panelPoints) {
            if (!Near(pixel(p), lesson.result->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), 0.08f)) {
                return false;
            }
        }
        return true;
    };
    if (!WaitUntil(shown, 20s)) {
        std::string seen;
        for (const engine::Vector2& p : lesson.panelPoints) {
            seen += "\n  at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
                    " " + Describe(pixel(p)) + " where the headless run drew " +
                    Describe(lesson.result->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        FAIL() << "the window never showed the result panel's OK button" << (error.empty() ? "" : ": " + error) << seen
               << KeepPicture(frame, geometry, "result") << "\n"
               << app.Log();
    }

    ASSERT_EQ(std::system(DragCommand(id, lesson.ok, geometry.height).c_str()), 0);
    EXPECT_TRUE(WaitUntil([&] { return app.Logged("PublisherSdk: LevelStarted 2\n"); }, 45s))
        << "OK did not start level 2\n"
        << app.Log();
    // Ctrl+C in its terminal: the window layer turns it into the same quit as closing the window.
    app.Signal(SIGINT);
    const std::optional<int> status = app.Wait(20s);
    ASSERT_TRUE(status.has_value()) << "the app did not quit\n" << app.Log();
    EXPECT_EQ(*status, 0) << app.Log();

    const std::string again =
        apptest::RunApp(kContent, "--data-dir " + data.string() + " --headless --frames 300").output;
    EXPECT_NE(again.find("PublisherSdk: LevelStarted 2\n"), std::string::npos) << again;
    EXPECT_EQ(again.find("PublisherSdk: LevelStarted 1\n"), std::string::npos) << again;
}

// The test starts a virtual display and runs itself again inside it; the display keeps its screen in a file, so
// the test sees what a person at the window would.
TEST(WindowPlayXvfbTest, TheFirstStageDrawnWithTheMouseWinsAndTheNextStartIsAtLevelTwo) {
    if (std::getenv(kInnerFlag)) {
        PlayInWindow();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const engine::testing::TempDir temp("window-play-fb");
    const fs::path fbdir = fs::path(temp.Dir()) / "fb";
    fs::create_directories(fbdir);
    const std::string log = temp.Dir() + "/play.log";
    const std::string command = std::string("env ") + kInnerFlag + "=1 " + kFrameBufferDir + "=" + fbdir.string() +
                                " xvfb-run -a -s '-screen 0 1024x1280x24 -fbdir " + fbdir.string() + "' " + self +
                                " --gtest_filter=WindowPlayXvfbTest.* > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadText(log);
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
