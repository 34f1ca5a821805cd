#include "Runner.h"

#include "StrokeBook.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/WindowInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StartupHooks.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "framework/SaveData/RecordCipher.h"
#include "game/Common/Director.h"
#include "game/Common/MasterData/StageMasterData.h"
#include "game/Common/MasterData/StageMasterFile.h"
#include "game/Common/Utility/GameResourceLoader.h"
#include "game/Game/GameManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Log;

/// Reads settings.json of the content folder; the problems when it is missing or wrong.
std::vector<std::string> ReadSettings(const std::string& contentDir) {
    std::string path = (fs::path(contentDir) / "settings.json").string();
    if (!fs::exists(path)) return {"No settings at " + path + ": the content folder has nothing to run"};
    return engine::Settings::Instance().Load(path);
}

/// Reads settings.json of the content folder, logging its problems unless quiet; false when it is missing or wrong.
bool LoadSettings(const std::string& contentDir, bool quiet) {
    auto errors = ReadSettings(contentDir);
    if (!quiet) {
        for (const auto& e : errors) Log::Error(e);
    }
    return errors.empty();
}

}  // namespace

/// The software rasteriser starts a thread for every core, and the driver wakes each of them at every frame it
/// hands over. A window shows a frame at a time, so past a few threads the wakes cost more than the extra threads
/// save; offscreen runs go as fast as the frames are drawn, and every core draws them sooner.
/// The driver's own thread takes the triangle setup (most of a drawn frame's cost outside the rasteriser) off the
/// game's thread. Offscreen, where frames are drawn as fast as they can be, it is left off: with every core
/// rasterising, the hand-over made the heavy stage's frames about 40% slower.
void SetUpTheDriverForAWindow() {
    constexpr unsigned kWindowRasteriserThreads = 4;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > kWindowRasteriserThreads)
        ::setenv("LP_NUM_THREADS", std::to_string(kWindowRasteriserThreads).c_str(), 0);
    ::setenv("mesa_glthread", "true", 0);
}

namespace {

/// Opens the window, or the offscreen backend when there is no display or --headless asks for it; the window
/// is null in the second case.
std::unique_ptr<engine::Window> OpenOutput(const CommandLine& line) {
    std::unique_ptr<engine::Window> window;
    std::string error;
    // SDL would fall back to a window nobody sees; without a display the run is headless.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool display = set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (!line.headless && !display) Log::Info("No display; running offscreen.");
    if (!line.headless && display) {
        SetUpTheDriverForAWindow();
        engine::WindowOptions options;
        options.width = line.width;
        options.height = line.height;
        if (!engine::Settings::Instance().ProductName().empty())
            options.title = engine::Settings::Instance().ProductName();
        window = engine::OpenWindow(options, &error);
        if (!window) {
            Log::Info("No window (" + error + "); running offscreen.");
        } else if (!engine::Graphics::UseWindow(*window, &error)) {
            Log::Warning("The window has no usable GL context (" + error + "); running offscreen.");
            window.reset();
        }
    }
    if (!window && !engine::Graphics::UseOffscreen(line.width, line.height, &error)) {
        Log::Warning("Offscreen drawing is not available (" + error + "); frames are not drawn.");
        engine::Graphics::UseNull(line.width, line.height);
    }
    Log::Info(std::string(window ? "Drawing in a window" : "Drawing offscreen") + " with " +
              (engine::Graphics::DeviceName().empty() ? "nothing" : engine::Graphics::DeviceName()));
    return window;
}

/// Why the game's current stage could not be loaded, if it could not.
std::string StageError() {
    if (!Project::Common::Director::ExistsInstance()) return {};
    const Project::Common::GameResourceLoader* resources = Project::Common::Director::Instance()->GameResources();
    return resources ? resources->StageError() : std::string();
}

/// What is wrong with the stage ids, which must be exactly 1..N in any order, or empty.
std::string StageIdProblem(const Project::Common::StageMasterFile& stages) {
    const auto& list = stages.DataList();
    const int64_t count = static_cast<int64_t>(list.size());
    std::vector<int> seen(list.size() + 1, 0);
    std::string problem;
    auto note = [&problem](const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; };
    for (size_t i = 0; i < list.size(); ++i) {
        const int64_t id = list[i].Id();
        if (id < 1 || id > count) {
            note("has stage id " + std::to_string(id) + " (entry " + std::to_string(i) + "), outside 1.." +
                 std::to_string(count));
        } else if (seen[static_cast<size_t>(id)]++ == 1) {
            note("has stage id " + std::to_string(id) + " more than once");
        }
    }
    for (int64_t id = 1; id <= count; ++id) {
        if (seen[static_cast<size_t>(id)] == 0) note("has no stage with id " + std::to_string(id));
    }
    if (!problem.empty()) problem += ": the ids must be exactly 1.." + std::to_string(count);
    return problem;
}

/// Whether the mounted content is the game's: only the game's content has the stage list.
bool IsGameContent() {
    return engine::Content::GetCatalog().Find(Project::Common::GameResourceLoader::StageListAddress()) != nullptr;
}

/// Why the game's saves could not work with the settings' record key, or empty; the key itself is never shown.
std::string RecordKeyProblem() {
    std::optional<std::string> key = engine::Settings::Instance().Get("recordKey");
    if (!key) return "settings.json: no \"recordKey\" under \"values\": progress could not be saved or read";
    std::string problem = MyLib::SaveData::RecordCipher::KeyProblem(*key);
    return problem.empty() ? problem : "settings.json: " + problem;
}

/// What the game needs beyond readable content: a record key its saves can use, a stage list with the ids 1..N
/// by which the game looks stages up, and a template in the catalog for every stage. Content without a stage
/// list is not the game's and needs none of them.
void CheckGameContent() {
    if (!IsGameContent()) return;
    const std::string& listAddress = Project::Common::GameResourceLoader::StageListAddress();
    if (std::string problem = RecordKeyProblem(); !problem.empty()) Log::Error(problem);
    engine::AssetHandle handle = engine::Content::Load(listAddress);
    handle.WaitForCompletion();
    const auto* stages = handle.ResultAs<Project::Common::StageMasterFile>();
    if (!stages) {
        Log::Error("The stage list \"" + listAddress + "\" is missing or not a stage list");
        return;
    }
    if (stages->DataCount() == 0) Log::Error("The stage list \"" + listAddress + "\" has no stages");
    if (std::string problem = StageIdProblem(*stages); !problem.empty()) {
        Log::Error("The stage list \"" + listAddress + "\" " + problem);
    }
    for (const Project::Common::StageMasterData& stage : stages->DataList()) {
        const std::string address = Project::Common::GameResourceLoader::StageTemplateAddress(stage);
        if (!engine::Content::GetCatalog().Find(address)) {
            Log::Error("The stage list \"" + listAddress + "\" names \"" + address + "\" (stage id " +
                       std::to_string(stage.Id()) + "), which is not in the catalog");
        }
    }
    handle.Release();
}

/// Whether the first scene, if there is one, has finished loading.
bool SceneThere(const engine::SceneHandle& firstScene) {
    return !firstScene.IsValid() || firstScene.Status() != engine::LoadStatus::Loading;
}

/// Whether the first scene is there and, in the game, its first level is built and playable.
bool GameReady(const engine::SceneHandle& firstScene) {
    using Project::Game::GameManager;
    return SceneThere(firstScene) && (!GameManager::ExistsInstance() || GameManager::IsInit());
}

/// Whether a press can do something: the first scene is there and, in the game, its level is in play.
bool TakesPresses(const engine::SceneHandle& firstScene) {
    return SceneThere(firstScene) && (!Project::Game::GameManager::ExistsInstance() || LevelInPlay());
}

/// The game takes no road before its level is in play: a scripted press that begins earlier, while the game is
/// still loading, does nothing (or draws only what comes after). Said once, when the level comes into play or the
/// run ends first, with the script frame from which presses count.
class EarlyPresses {
public:
    /// After each frame; `scriptFrame` counts from 0, the first frame the script plays in.
    void AfterFrame(long scriptFrame, bool inPlay) {
        if (done_) return;
        if (inPlay) {
            Report("the first level was in play from script frame " + std::to_string(scriptFrame));
            return;
        }
        if (PressBegan() && early_++ == 0) first_ = scriptFrame;
    }
    void RunEnded() { Report("the run ended before the first level was in play"); }

private:
    /// Whether a touch, or a mouse button as the finger, went down this frame.
    static bool PressBegan() {
        for (int i = 0; i < engine::Input::TouchCount(); ++i) {
            if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
        }
        return engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) ||
               engine::Input::GetMouseButtonDown(2);
    }
    void Report(const std::string& when) {
        if (done_) return;
        done_ = true;
        if (early_ == 0) return;
        Log::Warning("--input: " + std::to_string(early_) + (early_ == 1 ? " press" : " presses") +
                     " (the first at script frame " + std::to_string(first_) +
                     ") began while the game was still loading, when a press draws nothing; " + when);
    }

    bool done_ = false;
    int early_ = 0;
    long first_ = 0;
};

/// Holds the first pictures back while the game is still loading: the frames before the first scene is there and,
/// in the game, before its first level is built and its cover has begun to fade are frames of nothing.
class FirstPicture {
public:
    explicit FirstPicture(engine::SceneHandle firstScene) : firstScene_(std::move(firstScene)) {
        engine::RenderPipeline::Get().AutoPresent(false);
    }
    /// Before each frame: whether that frame may be shown.
    void BeforeFrame() {
        if (shown_) return;
        // A game that never gets ready is still shown after a while, so that its window is not left empty.
        if (GameReady(firstScene_) || ++held_ > kMostHeld) {
            shown_ = true;
            engine::RenderPipeline::Get().AutoPresent(true);
        }
    }
    /// Whether the frames from now on are shown.
    bool Shown() const { return shown_; }

private:
    static constexpr int kMostHeld = 120;
    engine::SceneHandle firstScene_;
    bool shown_ = false;
    int held_ = 0;
};

bool WriteLastFrame(const std::string& path) {
    auto picture = engine::ScreenCapture::CaptureScreenshotAsTexture();
    return picture && engine::ScreenCapture::WritePng(path, *picture);
}

/// The data folder of the command line and the settings of the content folder, applied to the engine, and the data
/// folder held for this game; the exit status when they cannot be.
std::optional<int> LoadConfiguration(const CommandLine& line, const std::string& contentDir, engine::Engine& engine) {
    if (!line.dataDir.empty()) engine::PersistentData::SetOverride(fs::absolute(line.dataDir).string());
    if (!LoadSettings(contentDir, false)) return 1;
    engine::Settings::Instance().Apply(&engine);
    // A second game on the same folder would write its older progress over the first one's newer.
    if (std::string problem; !engine::PersistentData::Hold(problem)) {
        Log::Error(problem + "; this game does not start");
        return 1;
    }
    return std::nullopt;
}

/// The --input script, if one is named; a script that cannot be read is a wrong command line.
std::optional<int> LoadInputScript(const CommandLine& line, engine::ScriptedInput& script) {
    if (line.inputScript.empty()) return std::nullopt;
    try {
        script = engine::ScriptedInput::LoadFromFile(line.inputScript);
    } catch (const engine::ScriptedInputError& e) {
        Log::Error(e.what());
        return 2;
    } catch (const std::exception& e) {
        // Out of memory, for one: still the script's fault, and still a clear end.
        Log::Error(line.inputScript + ": the input script cannot be read: " + e.what());
        return 2;
    }
    return std::nullopt;
}

/// The window or the offscreen (or null) drawing of one run, with its input and audio; closed when the run ends.
class Output {
public:
    Output(const CommandLine& line, bool drawNothing) {
        if (drawNothing) {
            engine::Graphics::UseNull(line.width, line.height);
        } else {
            window_ = OpenOutput(line);
        }
        // Headless runs stay silent unless the environment already picked an output.
        if (!window_ && !std::getenv("ALSOFT_DRIVERS")) engine::AudioSystem::Configure(engine::AudioOutput::Null);
        if (window_) engine::WindowInput::Attach(*window_);
    }
    ~Output() {
        engine::WindowInput::Detach();
        engine::Graphics::UseNull();
        window_.reset();
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool Headless() const { return !window_; }

private:
    std::unique_ptr<engine::Window> window_;
};

/// Mounts the content folder's catalog; false (with the errors logged) when it cannot, or when it is the game's and
/// the game could neither keep nor read progress with its record key: refused before anything plays.
bool MountContent(const std::string& contentDir) {
    auto errors = engine::Content::Mount(contentDir);
    for (const auto& e : errors) Log::Error(e);
    if (!errors.empty()) return false;
    if (!IsGameContent()) return true;
    std::string problem = RecordKeyProblem();
    if (!problem.empty()) Log::Error(problem);
    return problem.empty();
}

/// The autoplay of --autoplay, with the hooks' strokes or the content's stroke book (held by `bookHandle`); null,
/// with the error logged, when there is no book or the screenshot folder cannot be made.
std::unique_ptr<Autoplay> MakeAutoplay(const CommandLine& line, const RunHooks& hooks,
                                       engine::AssetHandle& bookHandle) {
    Autoplay::StrokeSource strokes = hooks.strokes;
    if (!strokes) {
        bookHandle = engine::Content::Load(StrokeBook::Address, "dataAsset");
        bookHandle.WaitForCompletion();
        const StrokeBook* book = bookHandle.ResultAs<StrokeBook>();
        if (!book) {
            Log::Error(std::string("--autoplay needs the stroke book \"") + StrokeBook::Address +
                       "\" in the content: " + bookHandle.Error());
            return nullptr;
        }
        strokes = Autoplay::FromBook(*book);
    }
    Autoplay::Options options;
    options.levels = *line.autoplay;
    if (!line.screenshotDir.empty()) {
        std::error_code ec;
        fs::create_directories(line.screenshotDir, ec);
        if (ec) {
            Log::Error("--screenshot-dir: cannot make " + line.screenshotDir + ": " + ec.message());
            return nullptr;
        }
        options.screenshotDir = fs::absolute(line.screenshotDir).string();
    }
    auto autoplay = std::make_unique<Autoplay>(options, std::move(strokes));
    autoplay->onLevel = hooks.onLevel ? hooks.onLevel : [](const LevelReport& level) {
        std::printf("%s\n", level.Line().c_str());
        std::fflush(stdout);
    };
    return autoplay;
}

/// Runs frames until the game quits, the frames run out, the autoplay is done, a load fails or the hooks end the
/// run. Returns whether the --screenshot capture was queued at the last frame.
bool RunFrames(engine::Engine& engine, const CommandLine& line, const RunHooks& hooks, bool headless,
               const engine::SceneHandle& firstScene, Autoplay* autoplay, const std::string& screenshot) {
    bool captureQueued = false;
    engine::FramePacer pacer;
    FirstPicture firstPicture(firstScene);
    std::optional<EarlyPresses> earlyPresses;
    if (!line.inputScript.empty()) earlyPresses.emplace();
    long frame = 0;
    // The screenshot is of a frame shown: frames that end while the game loads go on until its first one is.
    auto framesDone = [&] {
        return line.frames && frame >= *line.frames && (screenshot.empty() || firstPicture.Shown());
    };
    while (!engine.QuitRequested() && !framesDone()) {
        if (autoplay) {
            autoplay->BeforeFrame();
            if (autoplay->Finished()) break;
        }
        firstPicture.BeforeFrame();
        ++frame;
        if (!screenshot.empty() && framesDone()) {
            engine::ScreenCapture::CaptureScreenshot(screenshot);
            captureQueued = true;
        }
        if (headless) {
            int fps = engine.TargetFrameRate();
            engine.Frame(1.f / static_cast<float>(fps > 0 ? fps : 60));
        } else {
            pacer.Wait(engine.TargetFrameRate());
            engine.Frame();
        }
        if (earlyPresses) earlyPresses->AfterFrame(frame - 1, TakesPresses(firstScene));
        if (firstScene.Status() == engine::LoadStatus::Failed || !StageError().empty()) break;
        if (hooks.afterFrame && hooks.afterFrame()) break;
    }
    if (earlyPresses) earlyPresses->RunEnded();
    return captureQueued;
}

/// The exit status of the frames that ran: a failed load or an autoplay not won is a failure, logged.
int RunStatus(const CommandLine& line, const engine::SceneHandle& firstScene, const Autoplay* autoplay) {
    int status = 0;
    if (firstScene.Status() == engine::LoadStatus::Failed) {
        Log::Error("The first scene \"" + firstScene.Address() + "\" could not be loaded: " + firstScene.Error());
        status = 1;
    }
    if (std::string error = StageError(); !error.empty()) {
        Log::Error("The run stops: a stage could not be loaded (" + error + ")");
        status = 1;
    }
    if (autoplay) {
        if (!autoplay->Error().empty()) Log::Error("autoplay: " + autoplay->Error());
        const long played = static_cast<long>(autoplay->Levels().size());
        if (autoplay->Error().empty() && played < *line.autoplay) {
            Log::Error("autoplay: only " + std::to_string(played) + " of " + std::to_string(*line.autoplay) +
                       " levels were played");
        }
        if (!autoplay->AllWon()) status = 1;
    }
    return status;
}

/// The --screenshot file is there: written at the last frame, or now for a run the game ended itself, which did
/// not know its last frame in advance.
bool CheckScreenshot(const std::string& screenshot, bool captureQueued) {
    if (!captureQueued && !WriteLastFrame(screenshot)) return false;
    if (!fs::exists(screenshot)) {
        Log::Error("The screenshot " + screenshot + " was not written.");
        return false;
    }
    return true;
}

}  // namespace

std::string ContentDir(const CommandLine& line) {
    if (!line.contentDir.empty()) return line.contentDir;
    // An installed program finds its content beside it, wherever the prefix is; only a program in its build
    // tree, with nothing installed beside it, reads the sources' folder.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return PROJECT_CONTENT_DIR;
    const fs::path installed = (self.parent_path() / APP_INSTALLED_CONTENT).lexically_normal();
    const std::string build = fs::weakly_canonical(PROJECT_BUILD_DIR, ec).string();
    const bool inBuildTree = !ec && self.string().rfind(build + "/", 0) == 0;
    if (inBuildTree && !fs::exists(installed / "catalog.json", ec)) return PROJECT_CONTENT_DIR;
    return installed.string();
}

std::string HelpText(const CommandLine& line, const std::string& program) {
    const std::string content = ContentDir(line);
    std::string data = line.dataDir;
    if (data.empty()) {
        engine::Engine engine;
        LoadSettings(content, true);
        engine::Settings::Instance().Apply(&engine);  // names the data folder after the product
        data = engine::PersistentData::DefaultPath();
    }
    return Usage(program) + "\nFolders of this copy (--content and --data-dir change them):\n  content  " + content +
           "\n  data     " + data + "  ($XDG_DATA_HOME or ~/.local/share, then the product name)\n";
}

std::string VersionText(const CommandLine& line) {
    engine::Engine engine;
    LoadSettings(ContentDir(line), true);
    std::string version = engine::Application::Version();
    return version.empty() ? std::string(PROJECT_VERSION) : version;
}

int CheckContent(const CommandLine& line) {
    engine::Engine engine;
    const std::string contentDir = ContentDir(line);
    std::vector<std::string> problems = ReadSettings(contentDir);
    int entries = 0;
    if (problems.empty()) {
        // Each problem is printed once, plainly, from the report; the log's own copy of it is held back.
        Log::SetStderrEnabled(false);
        const int warnings = Log::AddSink([](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning) std::fprintf(stderr, "[warning] %s\n", e.message.c_str());
        });
        engine::ContentCheckReport report = engine::CheckContent(contentDir, CheckGameContent);
        Log::RemoveSink(warnings);
        Log::SetStderrEnabled(true);
        entries = report.entries;
        problems = std::move(report.problems);
    }
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%d catalog %s checked, %zu %s\n", entries, entries == 1 ? "entry" : "entries", problems.size(),
                problems.size() == 1 ? "problem" : "problems");
    return problems.empty() ? 0 : 1;
}

int Run(const CommandLine& line, const RunHooks& hooks) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Boot");
    const std::string contentDir = ContentDir(line);
    if (std::optional<int> failed = LoadConfiguration(line, contentDir, engine)) return *failed;
    engine::ScriptedInput script;
    if (std::optional<int> failed = LoadInputScript(line, script)) return *failed;

    Output output(line, hooks.drawNothing);
    if (!MountContent(contentDir)) return 1;
    engine::StartupHooks::RunOnce();
    engine::SceneHandle firstScene;
    if (const std::string& first = engine::Settings::Instance().FirstScene(); !first.empty()) {
        firstScene = engine::Content::LoadScene(first);
    }
    if (!script.Empty()) engine::InputSystem::Current().Play(std::move(script));

    std::unique_ptr<Autoplay> autoplay;
    engine::AssetHandle bookHandle;
    if (line.autoplay) {
        autoplay = MakeAutoplay(line, hooks, bookHandle);
        if (!autoplay) return 1;
    }
    if (hooks.onStarted) hooks.onStarted();

    const std::string screenshot = line.screenshot.empty() ? std::string() : fs::absolute(line.screenshot).string();
    const bool captureQueued =
        RunFrames(engine, line, hooks, output.Headless(), firstScene, autoplay.get(), screenshot);
    int status = RunStatus(line, firstScene, autoplay.get());
    if (!screenshot.empty() && !CheckScreenshot(screenshot, captureQueued)) status = 1;

    if (hooks.beforeExit) hooks.beforeExit();
    engine.SendApplicationQuit();
    return status;
}

}  // namespace app
