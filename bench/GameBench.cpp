#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Autoplay.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/core/Log.h"
#include "engine/platform/StartupHooks.h"
#include "framework/Managers/NobriStorageManager.h"
#include "game/Game/GameManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(PROJECT_SOURCE_DIR) + "/content";

/// Each run starts as a new process would: the storage read afresh, the start-up hooks run again.
void FreshProcess() {
    NobriStorageManager::Reset();
    engine::StartupHooks::ResetForTests();
}

fs::path FreshDataDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("game-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

app::CommandLine Headless(const fs::path& data) {
    app::CommandLine line;
    line.headless = true;
    line.dataDir = data.string();
    line.contentDir = kContent;
    return line;
}

/// The first stage's winning road as 40 points on the floor.
app::StageStrokes FortyPointStroke() {
    const std::vector<engine::Vector3> corners = {{0, 0, -4},   {1.5f, 0, -3.5f}, {2.5f, 0, -2}, {2.6f, 0, 0},
                                                  {2.5f, 0, 2}, {1.5f, 0, 3.5f},  {0, 0, 4}};
    std::vector<float> along{0.0f};
    for (size_t i = 1; i < corners.size(); ++i)
        along.push_back(along.back() + (corners[i] - corners[i - 1]).Magnitude());
    app::Stroke stroke{"Boss", {}};
    constexpr int kPoints = 40;
    size_t leg = 1;
    for (int k = 1; k <= kPoints; ++k) {
        const float at = along.back() * static_cast<float>(k) / kPoints;
        while (leg + 1 < corners.size() && along[leg] < at) ++leg;
        const float t = (at - along[leg - 1]) / (along[leg] - along[leg - 1]);
        stroke._points.push_back(corners[leg - 1] + (corners[leg] - corners[leg - 1]) * t);
    }
    return {"Sneak", {stroke}};
}

// One whole level without drawing: start, load, the stroke, the walk to the goal and OK, on the fixed
// frame clock as fast as the game logic goes.
void BM_WholeLevelSimulated(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const app::StageStrokes strokes = FortyPointStroke();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = FreshDataDir("level");
        FreshProcess();
        state.ResumeTiming();
        app::CommandLine line = Headless(data);
        line.autoplay = 1;
        app::RunHooks hooks;
        hooks.drawNothing = true;
        hooks.strokes = [&strokes](const std::string&) { return std::optional<app::StageStrokes>(strokes); };
        bool won = false;
        hooks.onLevel = [&won](const app::LevelReport& level) { won = level.won; };
        if (app::Run(line, hooks) != 0 || !won) state.SkipWithError("the level was not won");
    }
    // Registered first, so this process has drawn nothing yet: the game's own footprint without a GL driver.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeLevelSimulated)->Unit(benchmark::kMillisecond)->Iterations(10);

// From nothing to the first frame of the scene "Main": engine, settings, offscreen drawing, catalog, the
// persistent root and the scene with its first stage.
void BM_HeadlessStartToFirstMainFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const fs::path data = FreshDataDir("start");
    for (auto _ : state) {
        FreshProcess();
        app::CommandLine line = Headless(data);
        line.frames = 600;
        app::RunHooks hooks;
        hooks.afterFrame = [] { return Project::Game::GameManager::ExistsInstance(); };
        if (app::Run(line, hooks) != 0) state.SkipWithError("the game did not start");
    }
    fs::remove_all(data);
}
BENCHMARK(BM_HeadlessStartToFirstMainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The peak resident memory of the headless runner playing one level, in MB. With a setting, the child's
// environment has it in place of the same variable of ours.
void RunnerPeakMemory(benchmark::State& state, const std::string& setting) {
    std::vector<std::string> environment;
    const std::string name = setting.substr(0, setting.find('=') + 1);
    for (char** e = environ; *e; ++e) {
        if (name.empty() || std::string_view(*e).substr(0, name.size()) != name) environment.emplace_back(*e);
    }
    if (!setting.empty()) environment.push_back(setting);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path data = FreshDataDir("memory");
    double peakMb = 0.0;
    double lowestMb = 0.0;
    for (auto _ : state) {
        fs::remove_all(data);
        const std::string binary = APP_BINARY;
        std::vector<std::string> args = {binary,       "--headless",  "--autoplay", "1",
                                         "--data-dir", data.string(), "--content",  kContent};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("the app could not be started");
            break;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the app did not win its level");
            break;
        }
        // ru_maxrss is in kilobytes on Linux.
        const double mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        peakMb = std::max(peakMb, mb);
        lowestMb = lowestMb == 0.0 ? mb : std::min(lowestMb, mb);
    }
    // The GL driver's share varies from run to run, so the spread is shown too.
    state.counters["peak_MB"] = peakMb;
    state.counters["lowest_peak_MB"] = lowestMb;
    fs::remove_all(data);
}

void BM_HeadlessRunnerPeakMemory(benchmark::State& state) { RunnerPeakMemory(state, ""); }
BENCHMARK(BM_HeadlessRunnerPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One rasteriser thread falls behind the game as a busy machine's do: frames that queue up in the driver show
// here on any machine.
void BM_HeadlessRunnerPeakMemorySlowRasteriser(benchmark::State& state) { RunnerPeakMemory(state, "LP_NUM_THREADS=1"); }
BENCHMARK(BM_HeadlessRunnerPeakMemorySlowRasteriser)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
