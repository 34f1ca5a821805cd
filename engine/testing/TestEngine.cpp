/*
 * Steps an engine by hand for tests: it holds one scene, its log is captured, and the run methods
 * here advance it through Engine::Frame.
 */
#include "engine/testing/TestEngine.h"

#include "engine/core/Time.h"

namespace engine::testing {

TestEngine::TestEngine(float frameDelta) : frameDelta_(frameDelta) {
    log_ = std::make_unique<LogCapture>();
    Log::SetStderrEnabled(false);
    engine_ = std::make_unique<Engine>();
    main_ = &engine_->Scenes().CreateScene("Test");
}

TestEngine::~TestEngine() {
    // The engine goes first, while the capture still exists and stderr is still muted for whatever
    // its teardown logs.
    engine_.reset();
    Log::SetStderrEnabled(true);
}

void TestEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void TestEngine::RunFrames(int count, float delta) {
    for (int i = 0; i < count; ++i) engine_->Frame(delta);
}

void TestEngine::RunSeconds(float seconds) {
    // The slack absorbs rounding: sixty frames of 1/60 s may sum to just under 1 and would
    // otherwise cost a 61st.
    double end = engine_->GetClock().unscaledTime + seconds - 1e-6;
    while (engine_->GetClock().unscaledTime < end) RunFrame();
}

bool TestEngine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    // Checks once more after the last frame, so maxFrames of 0 still tests the condition.
    return condition();
}

void TestEngine::OnInput(std::function<void(int64_t frame)> fn) {
    engine_->AddHook(frame::kTestInput, [fn = std::move(fn), this] { fn(engine_->GetClock().frameCount); });
}

}  // namespace engine::testing
