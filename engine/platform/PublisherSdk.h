#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class Settings;

/// Desktop stand-in of the publisher's SDK: it turns ready a set time after Initialize (on the unscaled clock),
/// logs every call and keeps a record of them for tests.
class PublisherSdk : public EngineService {
public:
    enum class CallKind { Initialize, AddReadyListener, LevelStarted, LevelCompleted, ReadyListenerCalled };
    struct Call {
        CallKind kind;
        std::int64_t level = 0;
    };

    static constexpr float kDefaultReadyDelay = 0.5f;
    /// The settings value that sets the delay, in seconds.
    static constexpr const char* kReadyDelayKey = "publisherSdkReadyDelay";

    /// The delay the settings give, or the default (with a warning when the value is not a number).
    static float ConfiguredReadyDelay(const Settings& settings);

    explicit PublisherSdk(Engine& engine);
    ~PublisherSdk() override;

    /// The SDK of the current engine.
    static PublisherSdk& Current();

    void Initialize();
    bool IsReady() const { return ready_; }
    /// Listeners run once, on the main thread at the end of the frame the SDK turns ready; one added while
    /// already ready runs at the next such pass.
    void AddReadyListener(std::function<void()> listener);
    void LevelStarted(std::int64_t level);
    void LevelCompleted(std::int64_t level);

    /// Seconds from Initialize until ready; a negative value never turns ready.
    void ReadyDelay(float seconds) { readyDelay_ = seconds; }
    float ReadyDelay() const { return readyDelay_; }

    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(CallKind kind) const;

private:
    void Tick();
    void Record(CallKind kind, std::int64_t level, const std::string& message);

    Engine* engine_ = nullptr;
    Engine::HookId hook_{};
    float readyDelay_ = kDefaultReadyDelay;
    bool initializing_ = false;
    bool ready_ = false;
    float initializedAt_ = 0.0f;
    Event<> listeners_;
    std::vector<Call> calls_;
};

}  // namespace engine
