#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine::tasktest {

/// Where the loop is: the phase hook running now, with the frame and physics-step numbers.
struct Stamp {
    std::string phase;
    int64_t frame = -1;
    int64_t step = -1;
    bool operator==(const Stamp&) const = default;
};

inline void PrintTo(const Stamp& s, std::ostream* os) { *os << s.phase << "@f" << s.frame << "/s" << s.step; }

/// A behaviour whose callbacks tests fill in.
class Host : public Behaviour {
public:
    std::function<void(Host&)> onPhysicsStep;
    std::function<void(Host&)> onUpdate;
    void PhysicsStep() override {
        if (onPhysicsStep) onPhysicsStep(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

/// Counts destructions: a local of this type shows that a coroutine frame was freed.
struct FrameTracker {
    int* destroyed;
    explicit FrameTracker(int* counter) : destroyed(counter) {}
    FrameTracker(const FrameTracker&) = delete;
    FrameTracker& operator=(const FrameTracker&) = delete;
    ~FrameTracker() { ++*destroyed; }
};

/// An engine driven directly, with a probe naming the hook that runs.
class LoopFixture : public ::testing::Test {
protected:
    LoopFixture() {
        Log::SetStderrEnabled(false);
        RestartEngine();
    }
    ~LoopFixture() override {
        engine_.reset();
        Log::SetStderrEnabled(true);
    }

    /// A fresh engine at frame 0 (the old one goes first, so that the new one stays current).
    void RestartEngine() {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().CreateScene("Test");
        const int first = std::numeric_limits<int>::min();
        engine_->AddHook(FrameHook::PhysicsPhase, first, [this] { phase_ = "PhysicsStep"; });
        engine_->AddHook(FrameHook::AfterUpdate, first, [this] { phase_ = "Update"; });
        engine_->AddHook(FrameHook::AfterLateUpdate, first, [this] { phase_ = "LateUpdate"; });
        engine_->AddHook(FrameHook::EndOfFrame, first, [this] { phase_ = "EndOfFrame"; });
        engine_->AddHook(FrameHook::AfterDestroyFlush, first, [this] { phase_ = "AfterDestroyFlush"; });
        engine_->AddHook(FrameHook::Input, first, [this] { phase_ = "FrameStart"; });
        phase_ = "Outside";
    }

    Host* MakeHost(const std::string& name = "Host") { return SceneObject::Create(name)->AddComponent<Host>(); }
    void Frames(int count, float delta = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) engine_->Frame(delta);
    }
    Stamp Now() const { return {phase_, engine_->GetClock().frameCount, engine_->GetClock().physicsSteps}; }
    void ResetEngine() { engine_.reset(); }

    LogCapture logs_;
    std::unique_ptr<Engine> engine_;
    std::string phase_ = "Outside";
};

}  // namespace engine::tasktest
