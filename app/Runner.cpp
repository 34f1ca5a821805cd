#include "Runner.h"

#include "StrokeBook.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

/// Reads settings.json of the content folder; false when it is missing or wrong.
bool LoadSettings(const std::string& contentDir, bool quiet) {
    std::string path = (fs::path(contentDir) / "settings.json").string();
    if (!fs::exists(path)) {
        if (!quiet) Log::Error("No settings at " + path + ": the content folder has nothing to run");
        return false;
    }
    auto errors = engine::Settings::Instance().Load(path);
    if (!quiet) {
        for (const auto& e : errors) Log::Error(e);
    }
    return errors.empty();
}

/// The software rasteriser starts a thread for every core, and the main thread wakes each of them at every frame it
/// hands over: past a few threads, the wakes cost the game's own thread more than the extra threads save. A
/// value set from outside is kept. Takes effect only before the first GL context is made.
void LimitRasteriserThreads() {
    constexpr unsigned kThreads = 4;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > kThreads) ::setenv("LP_NUM_THREADS", std::to_string(kThreads).c_str(), 0);
}

/// Opens the window, or the offscreen backend when there is no display or --headless asks for it; the window
/// is null in the second case.
std::unique_ptr<engine::Window> OpenOutput(const CommandLine& line) {
    std::unique_ptr<engine::Window> window;
    std::string error;
    LimitRasteriserThreads();
    // SDL would fall back to a window nobody sees; without a display the run is headless.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool display = set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (!line.headless && !display) Log::Info("No display; running offscreen.");
    if (!line.headless && display) {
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
        const bool sceneThere = !firstScene_.IsValid() || firstScene_.Status() != engine::LoadStatus::Loading;
        using Project::Game::GameManager;
        const bool gameReady = !GameManager::ExistsInstance() || GameManager::IsInit();
        // A game that never gets ready is still shown after a while, so that its window is not left empty.
        if ((sceneThere && gameReady) || ++held_ > kMostHeld) {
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

}  // namespace

std::string ContentDir(const CommandLine& line) {
    return line.contentDir.empty() ? std::string(PROJECT_CONTENT_DIR) : line.contentDir;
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
    if (!LoadSettings(contentDir, false)) return 1;
    engine::ContentCheckReport report = engine::CheckContent(contentDir, CheckGameContent);
    for (const auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%d catalog entries checked, %zu problems\n", report.entries, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}

int Run(const CommandLine& line, const RunHooks& hooks) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Boot");

    if (!line.dataDir.empty()) engine::PersistentData::SetOverride(fs::absolute(line.dataDir).string());
    const std::string contentDir = ContentDir(line);
    if (!LoadSettings(contentDir, false)) return 1;
    engine::Settings::Instance().Apply(&engine);
    // A second game on the same folder would write its older progress over the first one's newer.
    if (std::string problem; !engine::PersistentData::Hold(problem)) {
        Log::Error(problem + "; this game does not start");
        return 1;
    }

    engine::ScriptedInput script;
    if (!line.inputScript.empty()) {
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
    }

    std::unique_ptr<engine::Window> window;
    if (hooks.drawNothing) {
        engine::Graphics::UseNull(line.width, line.height);
    } else {
        window = OpenOutput(line);
    }
    const bool headless = !window;
    // Headless runs stay silent unless the environment already picked an output.
    if (headless && !std::getenv("ALSOFT_DRIVERS")) engine::AudioSystem::Configure(engine::AudioOutput::Null);
    if (window) engine::WindowInput::Attach(*window);
    auto closeOutput = [&window] {
        engine::WindowInput::Detach();
        engine::Graphics::UseNull();
        window.reset();
    };

    auto errors = engine::Content::Mount(contentDir);
    for (const auto& e : errors) Log::Error(e);
    if (!errors.empty()) {
        closeOutput();
        return 1;
    }
    if (IsGameContent()) {
        // Refused before anything plays, as the game could neither keep nor read progress with it.
        if (std::string problem = RecordKeyProblem(); !problem.empty()) {
            Log::Error(problem);
            closeOutput();
            return 1;
        }
    }
    engine::StartupHooks::RunOnce();
    engine::SceneHandle firstScene;
    if (const std::string& first = engine::Settings::Instance().FirstScene(); !first.empty()) {
        firstScene = engine::Content::LoadScene(first);
    }
    if (!script.Empty()) engine::InputSystem::Current().Play(std::move(script));

    std::unique_ptr<Autoplay> autoplay;
    engine::AssetHandle bookHandle;
    if (line.autoplay) {
        Autoplay::StrokeSource strokes = hooks.strokes;
        if (!strokes) {
            bookHandle = engine::Content::Load(StrokeBook::Address, "dataAsset");
            bookHandle.WaitForCompletion();
            const StrokeBook* book = bookHandle.ResultAs<StrokeBook>();
            if (!book) {
                Log::Error(std::string("--autoplay needs the stroke book \"") + StrokeBook::Address +
                           "\" in the content: " + bookHandle.Error());
                closeOutput();
                return 1;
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
                closeOutput();
                return 1;
            }
            options.screenshotDir = fs::absolute(line.screenshotDir).string();
        }
        autoplay = std::make_unique<Autoplay>(options, std::move(strokes));
        autoplay->onLevel = hooks.onLevel ? hooks.onLevel : [](const LevelReport& level) {
            std::printf("%s\n", level.Line().c_str());
            std::fflush(stdout);
        };
    }
    if (hooks.onStarted) hooks.onStarted();

    const std::string screenshot = line.screenshot.empty() ? std::string() : fs::absolute(line.screenshot).string();
    bool captureQueued = false;
    engine::FramePacer pacer;
    FirstPicture firstPicture(firstScene);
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
        if (firstScene.Status() == engine::LoadStatus::Failed || !StageError().empty()) break;
        if (hooks.afterFrame && hooks.afterFrame()) break;
    }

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
    if (!screenshot.empty()) {
        // A run ended by the game itself did not know its last frame in advance.
        if (!captureQueued && !WriteLastFrame(screenshot)) status = 1;
        if (!fs::exists(screenshot)) {
            Log::Error("The screenshot " + screenshot + " was not written.");
            status = 1;
        }
    }

    if (hooks.beforeExit) hooks.beforeExit();
    engine.SendApplicationQuit();
    closeOutput();
    return status;
}

}  // namespace app
