// The real game, measured as it runs: the heavy benchmark stage (3 prisoners, 10 officers of which 4 swing,
// every unit with its model, animator and renderers) played by the stroke book, every shipped level, and real
// processes of the app. The run ends with the table of budgets.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Budgets.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "game/Game/GameManager.h"
#include "game/Testing/FreshStart.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kContent = std::string(PROJECT_SOURCE_DIR) + "/content";
constexpr int kLastShippedStage = 18;

/// The shipped content with the heavy benchmark stage as its only stage, made once per process.
const std::string& HeavyContent() {
    static engine::testing::TempDir dir("game-bench-heavy");
    static const std::string content = [] {
        const fs::path path = fs::path(dir.Dir()) / "content";
        unit_test::FreshStart::ContentWithOnlyStage(kContent, path, "BenchHeavy");
        return path.string();
    }();
    return content;
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

/// What one played level measured, frame by frame while the level was in play.
struct LevelSample {
    int status = -1;
    bool won = false;
    std::vector<double> frameSeconds;       // wall time of each frame
    std::vector<double> mainCpuSeconds;     // CPU time of the main thread in each frame
    std::vector<double> processCpuSeconds;  // CPU time of every thread of the process in each frame
    std::vector<double> stepSeconds;        // wall time of each physics step
    std::vector<double> draws;              // draws of the scene's cameras in each frame
    std::vector<double> renderCpuSeconds;   // main-thread CPU time of the drawing in each frame
    std::vector<double> presentCpuSeconds;  // main-thread CPU time of the end of each frame (the picture shown)
    double driverThreadSeconds = 0.0;       // CPU time of the GL driver's own thread while the level was in play
    double levelCpuSeconds = 0.0;           // process CPU time from the start of the run to the level's result
};

/// The CPU time of the GL driver's own thread (Mesa names it "<program>:gl0"), 0 when there is none.
double DriverThreadSeconds() {
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ":gl0") != 0) continue;
        std::ifstream schedstat(task.path() / "schedstat");  // first field: nanoseconds run
        double ns = 0.0;
        schedstat >> ns;
        return ns * 1e-9;
    }
    return 0.0;
}

bool InPlay() {
    using Project::Game::GameManager;
    return GameManager::ExistsInstance() && GameManager::IsInit() &&
           GameManager::Instance()->State() == Project::Game::GameState::Play;
}

/// Runs the game in this process as a fresh start would, plays one level of `content` from `stage` with the
/// stroke book and samples every frame of play.
LevelSample PlayLevel(const std::string& content, int stage, bool draw) {
    engine::testing::TempDir data("game-bench-data");
    app::CommandLine line;
    line.headless = true;
    line.dataDir = data.Dir();
    line.contentDir = content;
    line.autoplay = 1;

    LevelSample sample;
    bool playing = false;
    double frameStart = 0.0, mainStart = 0.0, processStart = 0.0, stepStart = 0.0, spanStart = 0.0;
    const double runStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    std::vector<engine::Engine::HookId> hooks;
    app::RunHooks run;
    run.drawNothing = !draw;
    run.onLevel = [&](const app::LevelReport& level) {
        sample.won = level.won;
        sample.levelCpuSeconds = Seconds(CLOCK_PROCESS_CPUTIME_ID) - runStart;
    };
    run.onStarted = [&] {
        unit_test::FreshStart::SaveStage(stage);
        // A physics step runs from the end of the loads (or of the step before) to the end of its callbacks.
        engine::Engine& engine = engine::Engine::Current();
        hooks.push_back(
            engine.AddHook(engine::FrameHook::Loads, INT_MAX, [&] { stepStart = Seconds(CLOCK_MONOTONIC); }));
        hooks.push_back(engine.AddHook(engine::FrameHook::PhysicsCallbacks, INT_MAX, [&] {
            const double now = Seconds(CLOCK_MONOTONIC);
            if (playing) sample.stepSeconds.push_back(now - stepStart);
            stepStart = now;
        }));
        // The drawing and the end of the frame, timed on the main thread's clock.
        auto span = [&](engine::FrameHook hook, std::vector<double>& into) {
            hooks.push_back(engine.AddHook(hook, INT_MIN, [&] { spanStart = Seconds(CLOCK_THREAD_CPUTIME_ID); }));
            hooks.push_back(engine.AddHook(hook, INT_MAX, [&] {
                if (playing) into.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - spanStart);
            }));
        };
        span(engine::FrameHook::Render, sample.renderCpuSeconds);
        span(engine::FrameHook::EndOfFrame, sample.presentCpuSeconds);
    };
    run.afterFrame = [&] {
        const double frame = Seconds(CLOCK_MONOTONIC);
        const double main = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (playing) {
            sample.frameSeconds.push_back(frame - frameStart);
            sample.mainCpuSeconds.push_back(main - mainStart);
            sample.processCpuSeconds.push_back(process - processStart);
            if (auto* pipeline = engine::RenderPipeline::GetIfAny())
                sample.draws.push_back(pipeline->LastStats().drawCalls);
        }
        const bool was = playing;
        playing = InPlay();
        // Read at the edges of play only, so the reads cost no measured frame's main thread.
        if (playing != was) sample.driverThreadSeconds += (playing ? -1.0 : 1.0) * DriverThreadSeconds();
        frameStart = frame;
        mainStart = main;
        processStart = process;
        return false;
    };
    run.beforeExit = [&] {
        if (playing) sample.driverThreadSeconds += DriverThreadSeconds();
        for (auto id : hooks) engine::Engine::Current().RemoveHook(id);
    };
    sample.status = app::Run(line, run);
    return sample;
}

void Check(benchmark::State& state, const LevelSample& sample) {
    if (sample.status != 0 || !sample.won) state.SkipWithError("the level was not won");
    if (sample.frameSeconds.empty()) state.SkipWithError("no frame of play was measured");
}

// One physics step of the heavy stage while its prisoners walk and its officers search: the units' physics
// updates (sight fans and their rays), the physics phase's tasks and tweens, the simulation and its callbacks.
void BM_HeavyPhysicsStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        const LevelSample sample = PlayLevel(HeavyContent(), 1, false);
        Check(state, sample);
        state.SetIterationTime(Median(sample.stepSeconds));
        state.counters["steps"] = static_cast<double>(sample.stepSeconds.size());
        state.counters["mean_us"] = Mean(sample.stepSeconds) * 1e6;
    }
}
BENCHMARK(BM_HeavyPhysicsStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// One whole frame of the heavy stage without drawing: the game's logic, animators and physics (a frame holds
// 0 to 1 steps at 60 frames a second, five steps in six frames).
void BM_HeavyFrameUndrawn(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        const LevelSample sample = PlayLevel(HeavyContent(), 1, false);
        Check(state, sample);
        state.SetIterationTime(Median(sample.frameSeconds));
        state.counters["mean_us"] = Mean(sample.frameSeconds) * 1e6;
    }
}
BENCHMARK(BM_HeavyFrameUndrawn)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// One whole frame drawn offscreen, Present included. The time shown is the CPU time of the whole process, every
// rasteriser thread of the software driver with it (the mean over the level, since the driver's threads finish a
// frame while the game runs the next); main_cpu_us is the main thread's share, which the budget is for, and
// driver_thread_us the mean of the GL driver's own thread. The budget is for the frame a window shows, so the
// driver is set up as for a window (unless set from outside; that counts only before the process's first GL
// context).
void DrawnFrame(benchmark::State& state, const std::string& content, int stage) {
    engine::Log::SetStderrEnabled(false);
    app::SetUpTheDriverForAWindow();
    for (auto _ : state) {
        const LevelSample sample = PlayLevel(content, stage, true);
        Check(state, sample);
        if (sample.draws.empty()) state.SkipWithError("nothing was drawn (no offscreen GL?)");
        state.SetIterationTime(Mean(sample.processCpuSeconds));
        state.counters["main_cpu_us"] = Median(sample.mainCpuSeconds) * 1e6;
        state.counters["main_render_us"] = Median(sample.renderCpuSeconds) * 1e6;
        state.counters["main_present_us"] = Median(sample.presentCpuSeconds) * 1e6;
        state.counters["wall_us"] = Median(sample.frameSeconds) * 1e6;
        state.counters["driver_thread_us"] =
            sample.driverThreadSeconds / static_cast<double>(std::max<size_t>(sample.frameSeconds.size(), 1)) * 1e6;
        state.counters["draws"] = Median(sample.draws);
        state.counters["max_draws"] =
            sample.draws.empty() ? 0 : *std::max_element(sample.draws.begin(), sample.draws.end());
    }
}
void BM_HeavyFrameDrawn(benchmark::State& state) { DrawnFrame(state, HeavyContent(), 1); }
BENCHMARK(BM_HeavyFrameDrawn)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(3);
void BM_LastStageFrameDrawn(benchmark::State& state) { DrawnFrame(state, kContent, kLastShippedStage); }
BENCHMARK(BM_LastStageFrameDrawn)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// Every shipped level without drawing, from a fresh start to its result: the CPU time of the whole process.
// The time shown is the median level; worst_ms names the slowest.
void BM_EveryShippedLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        std::vector<double> levels;
        for (int stage = 1; stage <= kLastShippedStage; ++stage) {
            const LevelSample sample = PlayLevel(kContent, stage, false);
            if (sample.status != 0 || !sample.won) {
                state.SkipWithError(("stage " + std::to_string(stage) + " was not won").c_str());
                return;
            }
            levels.push_back(sample.levelCpuSeconds);
        }
        const auto worst = std::max_element(levels.begin(), levels.end());
        state.SetIterationTime(Median(levels));
        state.counters["worst_ms"] = *worst * 1e3;
        state.counters["worst_stage"] = static_cast<double>(worst - levels.begin() + 1);
    }
}
BENCHMARK(BM_EveryShippedLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

/// The environment the benchmark started with, for the processes it starts: the drawn frames set the rasteriser's
/// threads for this process only.
std::vector<std::string> CopyEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    return out;
}
const std::vector<std::string> kStartEnvironment = CopyEnvironment();

/// Runs the app binary to its end; false when it could not start or failed. With `peakMb`, the app runs under the
/// small child_peak process, which reports the app's own peak resident memory (a process started straight from this
/// one would report this benchmark's peak when that is the larger).
bool Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& setting,
           double* peakMb = nullptr) {
    std::vector<std::string> environment;
    for (const std::string& entry : kStartEnvironment) {
        bool replaced = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
        for (const std::string& s : setting) replaced = replaced || entry.rfind(s.substr(0, s.find('=') + 1), 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), setting.begin(), setting.end());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Made only for a peak, as the start-up benchmark times the whole of this call.
    std::optional<engine::testing::TempDir> peakDir;
    std::string peakFile;
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), APP_BINARY);
    if (peakMb) {
        peakDir.emplace("game-bench-peak");
        peakFile = peakDir->Dir() + "/peak";
        args.insert(args.begin(), {CHILD_PEAK_BINARY, peakFile});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    if (!peakMb) return true;
    std::ifstream in(peakFile);
    long kilobytes = 0;
    if (!(in >> kilobytes) || kilobytes <= 0) return false;
    *peakMb = static_cast<double>(kilobytes) / 1024.0;
    return true;
}

/// The scene shows: a fair share of the picture is not black.
bool Visible(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D picture;
    if (bytes.empty() || !picture.LoadImage(bytes)) return false;
    int lit = 0;
    const auto pixels = picture.GetPixels32();
    for (const auto& p : pixels) lit += p.r + p.g + p.b > 24;
    return lit > static_cast<int>(pixels.size() / 10);
}

// A real process from its start to its first frame that shows the scene, and on to its exit: the first
// visible frame is found first, once (each run writes its last frame), then runs that stop there are timed.
int FirstVisibleFrame() {
    static const int first = [] {
        engine::testing::TempDir dir("game-bench-first");
        const std::string data = dir.Dir() + "/data";
        const std::string shot = dir.Dir() + "/first.png";
        for (int frames = 1; frames <= 30; ++frames) {
            fs::remove_all(data);
            if (!Spawn({"--headless", "--frames", std::to_string(frames), "--data-dir", data, "--content", kContent,
                        "--screenshot", shot},
                       {}))
                return -1;
            if (Visible(shot)) return frames;
        }
        return 0;
    }();
    return first;
}

void BM_StartToFirstVisibleFrame(benchmark::State& state) {
    const int first = FirstVisibleFrame();
    if (first <= 0) {
        state.SkipWithError(first < 0 ? "the app could not be started" : "no frame of the first 30 shows the scene");
        return;
    }
    engine::testing::TempDir dir("game-bench-start");
    const std::string data = dir.Dir() + "/data";
    for (auto _ : state) {
        fs::remove_all(data);
        const auto start = Clock::now();
        if (!Spawn({"--headless", "--frames", std::to_string(first), "--data-dir", data, "--content", kContent}, {}))
            state.SkipWithError("the app failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["first_visible_frame"] = first;
}
BENCHMARK(BM_StartToFirstVisibleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The peak resident memory of a real process playing the heavy stage drawn offscreen, in MB: the process's own, not
// this benchmark's. With a setting, the child's environment has it in place of the same variable of ours. The GL
// driver's share varies from run to run: each run is shown, and the budget takes their median.
void PeakMemory(benchmark::State& state, const std::vector<std::string>& setting) {
    engine::testing::TempDir dir("game-bench-memory");
    for (auto _ : state) {
        fs::remove_all(dir.Dir() + "/data");
        double peakMb = 0;
        if (!Spawn({"--headless", "--autoplay", "1", "--data-dir", dir.Dir() + "/data", "--content", HeavyContent()},
                   setting, &peakMb)) {
            state.SkipWithError("the app did not win the heavy stage");
            break;
        }
        state.counters["peak_MB"] = peakMb;
    }
}

void BM_HeavyPeakMemory(benchmark::State& state) { PeakMemory(state, {}); }
BENCHMARK(BM_HeavyPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// One rasteriser thread falls behind the game as a busy machine's do: frames that queue up in the driver show
// here on any machine.
void BM_HeavyPeakMemorySlowRasteriser(benchmark::State& state) { PeakMemory(state, {"LP_NUM_THREADS=1"}); }
BENCHMARK(BM_HeavyPeakMemorySlowRasteriser)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

const bool kBudgets = bench::AddBudgets({
    bench::TimeAtMost("heavy physics step", "BM_HeavyPhysicsStep", 60, "us"),
    bench::TimeAtMost("heavy frame, undrawn", "BM_HeavyFrameUndrawn", 45, "us"),
    bench::CounterAtMost("heavy frame drawn, main thread", "BM_HeavyFrameDrawn", "main_cpu_us", 1000, "us"),
    bench::CounterAtMost("heavy frame drawn, draws", "BM_HeavyFrameDrawn", "draws", 40, "draws"),
    bench::CounterAtMost("last stage drawn, main thread", "BM_LastStageFrameDrawn", "main_cpu_us", 1000, "us"),
    bench::CounterAtMost("last stage drawn, draws", "BM_LastStageFrameDrawn", "draws", 30, "draws"),
    bench::TimeAtMost("shipped level, process CPU", "BM_EveryShippedLevel", 30, "ms"),
    bench::TimeAtMost("start to first visible frame", "BM_StartToFirstVisibleFrame", 100, "ms"),
    bench::CounterAtMost("heavy stage peak memory", "BM_HeavyPeakMemory", "peak_MB", 150, "MB"),
    bench::CounterAtMost("peak memory, one rasteriser thread", "BM_HeavyPeakMemorySlowRasteriser", "peak_MB", 150,
                         "MB"),
});

}  // namespace
