#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// What happens when the time reaches the end: stop, stay on the last frame, or start over.
enum class DirectorWrapMode { None, Hold, Loop };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Paused, Playing };

/// Plays a timeline on its object: builds one behaviour per clip at Play, advances in the animation phase
/// (before the animators) and tells each clip when the time enters and leaves it.
class PlayableDirector : public Behaviour {
    ENGINE_TYPE_NAME("Engine.PlayableDirector")

public:
    PlayableDirector();
    ~PlayableDirector() override;

    TimelineAsset* PlayableAsset() const { return asset_.Get(); }
    /// Stops a running graph first; the director does not own the timeline.
    void PlayableAsset(TimelineAsset* asset);

    void Play();
    void Play(TimelineAsset* asset);
    /// Ends the graph: clips inside the time are paused, every clip behaviour hears the graph stop, time is 0.
    void Stop();
    void Pause();
    void Resume();
    PlayState State() const { return state_; }

    double Time() const { return time_; }
    /// Moves the time; the next evaluation starts and pauses clips accordingly.
    void Time(double seconds) { time_ = seconds; }
    double Duration() const { return asset_ ? asset_->Duration() : 0.0; }

    DirectorWrapMode ExtrapolationMode() const { return wrapMode_; }
    void ExtrapolationMode(DirectorWrapMode mode) { wrapMode_ = mode; }
    DirectorUpdateMode TimeUpdateMode() const { return updateMode_; }
    void TimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }

    /// Binds an object to an output (its source track).
    void SetGenericBinding(const Object* key, Object* value);
    Object* GetGenericBinding(const Object* key) const;

    /// Advances the time by seconds and evaluates (what the animation phase does each frame while playing).
    void Advance(double seconds);
    /// Evaluates the clips at the current time without moving it.
    void Evaluate();

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> stopped;

    void Wake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PlayableDirectorRegistration;
    struct Node {
        const TrackAsset* track;
        const TimelineClip* clip;
        std::unique_ptr<TimelineClipBehaviour> behaviour;
        bool playing = false;
    };

    void Build();
    void Teardown();
    TimelineClipContext ContextOf(const Node& node);

    Ptr<TimelineAsset> asset_;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    bool playOnAwake_ = false;

    PlayState state_ = PlayState::Paused;
    double time_ = 0;
    bool built_ = false;
    bool holdFirstFrame_ = false;
    std::vector<Node> nodes_;
    std::vector<std::pair<const Object*, Ptr<Object>>> bindings_;
};

}  // namespace engine
