/*
 * Imitates an SDK that becomes ready some time after it is initialised. Public calls are logged
 * and recorded at once, while the change to ready and the running of listeners happen in Tick,
 * which the engine calls through a frame hook. Initialize only notes the start time, so even a
 * zero delay waits for the next Tick.
 */
#include "engine/platform/PublisherSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace engine {

float PublisherSdk::ConfiguredReadyDelay(const Settings& settings) {
    const std::optional<std::string> text = settings.Get(kReadyDelayKey);
    if (!text) return kDefaultReadyDelay;
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // Empty text needs its own test, because strtof then stops at the terminator as if all had
    // been read. Text such as "0.5s" stops at the "s", and "inf" or an overflowing "1e99" fails
    // the finite test. Negative numbers pass and mean never ready.
    if (text->empty() || *end != '\0' || !std::isfinite(value)) {
        Log::Warning(std::string("PublisherSdk: the setting ") + kReadyDelayKey + " is not a number (\"" + *text +
                     "\"); waiting " + Format("{0}", kDefaultReadyDelay) + " s");
        return kDefaultReadyDelay;
    }
    return value;
}

PublisherSdk::PublisherSdk(Engine& engine)
    : engine_(&engine), readyDelay_(ConfiguredReadyDelay(Settings::Instance())) {
    hook_ = engine_->AddHook(frame::kPublisherSdk, [this] { Tick(); });
}

// The hook's lambda holds this object's address, so it must not outlive the object.
PublisherSdk::~PublisherSdk() { engine_->RemoveHook(hook_); }

PublisherSdk& PublisherSdk::Current() { return Engine::Current().Service<PublisherSdk>(); }

void PublisherSdk::Initialize() {
    Record(CallKind::Initialize, 0, "PublisherSdk: Initialize");
    // A second initialise while starting or ready does not restart the wait.
    if (initializing_ || ready_) return;
    initializing_ = true;
    initializedAt_ = Time::UnscaledTime();
}

void PublisherSdk::AddReadyListener(std::function<void()> listener) {
    Record(CallKind::AddReadyListener, 0, "PublisherSdk: AddReadyListener");
    // An empty function is still recorded as a call but never queued, so CountOf(AddReadyListener)
    // can exceed the number of listeners that run.
    if (!listener) return;
    listeners_.Add([this, listener = std::move(listener)] {
        // Recorded before the listener runs, so calls the listener makes itself come after this
        // entry in calls_.
        Record(CallKind::ReadyListenerCalled, 0, "PublisherSdk: ready listener called");
        listener();
    });
}

void PublisherSdk::LevelStarted(std::int64_t level) {
    Record(CallKind::LevelStarted, level, "PublisherSdk: LevelStarted " + std::to_string(level));
}

void PublisherSdk::LevelCompleted(std::int64_t level) {
    Record(CallKind::LevelCompleted, level, "PublisherSdk: LevelCompleted " + std::to_string(level));
}

int PublisherSdk::CountOf(CallKind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const Call& c) { return c.kind == kind; }));
}

void PublisherSdk::Tick() {
    // With a delay of 0.5 and Initialize at 2.0, the first Tick at 2.5 or later makes the SDK
    // ready. Clearing initializing_ makes this happen once.
    if (initializing_ && readyDelay_ >= 0.0f && Time::UnscaledTime() - initializedAt_ >= readyDelay_) {
        initializing_ = false;
        ready_ = true;
        Log::Info("PublisherSdk: ready");
    }
    // Listeners added before the SDK is ready stay queued here; those added afterwards are picked
    // up by a later Tick.
    if (!ready_ || listeners_.Empty()) return;
    // Each listener runs once; one added by a listener waits for the next pass.
    const Event<> listeners = std::exchange(listeners_, Event<>());
    listeners.Invoke();
}

void PublisherSdk::Record(CallKind kind, std::int64_t level, const std::string& message) {
    calls_.push_back({kind, level});
    Log::Info(message);
}

}  // namespace engine
