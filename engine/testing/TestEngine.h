#pragma once

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

/// A headless engine on a manual clock, for tests: frames run with a chosen delta, the log is captured.
class TestEngine {
public:
    explicit TestEngine(float frameDelta = 1.f / 60.f);
    ~TestEngine();

    Engine& Get() { return *engine_; }
    LogCapture& Logs() { return *log_; }
    Scene& MainScene() { return *main_; }

    float FrameDelta() const { return frameDelta_; }
    void FrameDelta(float delta) { frameDelta_ = delta; }

    void RunFrame() { engine_->Frame(frameDelta_); }
    void RunFrames(int count);
    void RunFrames(int count, float delta);
    /// Runs seconds of unscaled time in frames of the current delta.
    void RunSeconds(float seconds);
    /// Runs frames until the condition holds; false when it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000);

    /// Seam for the input module: called at the input phase of every frame with the frame number.
    void OnInput(std::function<void(int64_t frame)> fn);

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    Scene* main_ = nullptr;
    float frameDelta_;
};

}  // namespace engine::testing
