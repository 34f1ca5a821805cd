#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSettings.h"

namespace engine::detail {

/// A tween's state; values and sequences derive from it. Cores live in the runner's slots until swept.
struct TweenCore {
    virtual ~TweenCore() = default;

    uint64_t id = 0;
    uint32_t slot = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    UpdatePhase phase = UpdatePhase::Normal;
    bool unscaled = false;
    bool playing = true;
    bool started = false;  // start values read
    bool killed = false;
    bool hasLink = false;
    Ptr<SceneObject> link;
    bool hasTarget = false;
    Ptr<Object> target;
    Ptr<SceneObject> targetOwner;  // a component target dies with its object
    TweenCore* parent = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    double delayElapsed = 0;
    double elapsed = 0;
    int64_t bornFrame = 0;
    int64_t bornStep = 0;
    // Inside a sequence: the last position applied and whether the completion ran in this pass.
    double lastPosition = -1;
    bool completeFired = false;
    bool muted = false;  // on a root: sequence callbacks are skipped while parts rewind

    bool IsSequence() const { return isSequence; }
    /// False once a link or target has gone: nothing may be written any more.
    bool CanWrite() const;
    bool Alive() const;
    TweenCore& Root();
    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    /// Shows the tween at a time of its own (delay excluded, loops included).
    virtual void Goto(double position);
    virtual void Startup() {}
    virtual void ResetPass() { completeFired = false; }

protected:
    /// Progress within the current loop for a position: loop index and local time.
    void Split(double position, int64_t& loop, double& local) const;
    virtual void Apply(float) {}
    bool isSequence = false;
};

template <class T>
struct ValueTween final : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T (*blend)(const T&, const T&, float) = nullptr;
    T start{};
    T end{};
    void Startup() override { start = get(); }
    void Apply(float e) override {
        if (e == 1.f) {
            set(end);
        } else if (e == 0.f) {
            set(start);
        } else {
            set(blend(start, end, e));
        }
    }
};

struct SequenceCore final : TweenCore {
    struct Entry {
        double at;
        TweenCore* tween;  // null for a callback
        std::function<void()> callback;
        double length;
        bool fired = false;  // callbacks: ran in this pass
    };
    SequenceCore() {
        isSequence = true;
        ease = Ease::Linear;
    }
    std::vector<Entry> entries;
    double lastPlaced = 0;
    double cursor = -1;  // last position on the line, -1 before anything ran
    int64_t lastLoop = 0;

    void Goto(double position) override;
    void ResetPass() override;
    void Place(double at, TweenCore* tween, std::function<void()> callback);

private:
    void RunTo(double target);
    bool backwardPass_ = false;
    /// Returns the parts to their start, last first, before a restarting loop.
    void Rewind();
};

/// Per-engine owner of every tween; advances them at their phases.
class TweenRunner final : public EngineService {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Current();
    static TweenRunner* CurrentIfAny();

    TweenCore* Find(uint32_t slot, uint64_t id) const;
    template <class C>
    C& Add(std::unique_ptr<C> core) {
        C& ref = *core;
        Adopt(std::move(core));
        return ref;
    }
    void Kill(TweenCore& core, bool complete);
    int KillMatching(const Object* target, bool complete);
    int ActiveCount() const;
    void Update(UpdatePhase phase);

    Ease defaultEase = Ease::OutQuad;

private:
    void Adopt(std::unique_ptr<TweenCore> core);
    void Advance(TweenCore& t, double dt);
    void Finish(TweenCore& t);
    void MarkKilled(TweenCore& t);
    void Sweep();

    Engine& engine_;
    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<uint32_t> free_;
    std::vector<TweenCore*> top_;
    std::vector<Engine::HookId> hooks_;
    int depth_ = 0;
    int killedCount_ = 0;
};

}  // namespace engine::detail
