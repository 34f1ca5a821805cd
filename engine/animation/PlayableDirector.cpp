/*
 * Plays a timeline by calling the behaviours of its clips as time passes over them. Play builds
 * the nodes and registers with the AnimationService; Advance moves time_ and handles the end, then
 * Evaluate compares the time with each clip's range and sends the start, pause and frame calls.
 * Stop tears the nodes down and rewinds. built_ is kept apart from state_, so a paused director
 * still has its nodes and can resume.
 */
#include "engine/animation/PlayableDirector.h"

#include <cmath>
#include <exception>

#include "engine/animation/detail/AnimationService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

PlayableDirector::PlayableDirector() = default;

// Both lookups may return null, so a director that outlives the engine or the service skips the
// removal.
PlayableDirector::~PlayableDirector() {
    if (auto* engine = Engine::CurrentIfAny()) {
        if (auto* service = engine->ServiceIfAny<detail::AnimationService>()) service->Remove(this);
    }
}

// Stop comes before the swap because the nodes hold raw pointers to the old asset's tracks and
// clips. Setting the same asset again changes nothing.
void PlayableDirector::PlayableAsset(TimelineAsset* asset) {
    if (asset_.Get() == asset) return;
    if (built_) Stop();
    asset_.Reset(asset);
}

TimelineClipContext PlayableDirector::ContextOf(const Node& node) {
    return TimelineClipContext{*this, *node.track, *node.clip, GetGenericBinding(node.track)};
}

// Sets built_ even when no node results, so a timeline without usable clips still runs its time.
// Muting is looked at here, so a change during play waits for the next build.
void PlayableDirector::Build() {
    nodes_.clear();
    built_ = true;
    TimelineAsset* asset = asset_.Get();
    if (!asset || !GetSceneObject()) return;
    for (auto& track : asset->Tracks()) {
        if (track->Muted()) continue;
        for (auto& clip : track->Clips()) {
            if (!clip.asset) continue;
            auto behaviour = clip.asset->CreateClipBehaviour(*this, *GetSceneObject());
            if (behaviour) nodes_.push_back({track.get(), &clip, std::move(behaviour), false});
        }
    }
    Ptr<PlayableDirector> self(this);
    for (size_t i = 0; i < nodes_.size() && self; ++i) nodes_[i].behaviour->OnGraphStart(ContextOf(nodes_[i]));
}

// Takes the list out and clears built_ before any callback, so a callback that calls Stop finds
// nothing left to tear down. All running clips are paused before the first OnGraphStop.
void PlayableDirector::Teardown() {
    auto nodes = std::move(nodes_);
    nodes_.clear();
    built_ = false;
    for (auto& n : nodes) {
        if (n.playing) n.behaviour->OnClipPause(ContextOf(n));
    }
    for (auto& n : nodes) n.behaviour->OnGraphStop(ContextOf(n));
}

// If this asset is already playing, both calls return early and it goes on without a restart.
void PlayableDirector::Play(TimelineAsset* asset) {
    PlayableAsset(asset);
    Play();
}

// After a Pause the nodes and time_ are still there, so play goes on from that time, and played is
// invoked again.
void PlayableDirector::Play() {
    if (!asset_) {
        Log::Warning("PlayableDirector.Play: no timeline on " + GetSceneObject()->Path());
        return;
    }
    if (state_ == PlayState::Playing) return;
    if (!built_) Build();
    state_ = PlayState::Playing;
    holdFirstFrame_ = true;
    detail::AnimationService::Get().Add(this);
    played.Invoke(*this);
}

void PlayableDirector::Stop() {
    // Read before the state is cleared. A paused director counts as active through built_; one
    // already stopped does not invoke stopped again.
    bool wasActive = built_ || state_ == PlayState::Playing;
    state_ = PlayState::Paused;
    time_ = 0;
    if (auto* service = Engine::Current().ServiceIfAny<detail::AnimationService>()) service->Remove(this);
    Teardown();
    if (wasActive) stopped.Invoke(*this);
}

// Only makes Advance return early: the nodes stay built and a running clip gets no OnClipPause.
void PlayableDirector::Pause() { state_ = PlayState::Paused; }

// With nodes built, it neither holds a frame nor invokes played, unlike Play.
void PlayableDirector::Resume() {
    if (!built_) {
        Play();
        return;
    }
    state_ = PlayState::Playing;
    detail::AnimationService::Get().Add(this);
}

void PlayableDirector::SetGenericBinding(const Object* key, Object* value) {
    for (auto& [k, v] : bindings_) {
        if (k == key) {
            v.Reset(value);
            return;
        }
    }
    bindings_.emplace_back(key, Ptr<Object>(value));
}

// Null means either no entry for the key or an entry whose object is null.
Object* PlayableDirector::GetGenericBinding(const Object* key) const {
    for (auto& [k, v] : bindings_) {
        if (k == key) return v.Get();
    }
    return nullptr;
}

void PlayableDirector::Advance(double seconds) {
    if (state_ != PlayState::Playing) return;
    if (holdFirstFrame_) {
        holdFirstFrame_ = false;  // the frame of Play evaluates the start time
    } else {
        time_ += seconds;
    }
    double duration = Duration();
    if (time_ >= duration) {
        switch (wrapMode_) {
            case DirectorWrapMode::None:
                Evaluate();
                Stop();
                return;
            case DirectorWrapMode::Hold:
                time_ = duration;
                break;
            case DirectorWrapMode::Loop:
                // fmod by zero would give NaN, so an empty timeline stays at 0.
                if (duration <= 0) {
                    time_ = 0;
                    break;
                }
                // Leaving the end pauses the clips there, so that the next pass starts them again.
                for (auto& n : nodes_) {
                    if (n.playing) {
                        n.playing = false;
                        n.behaviour->OnClipPause(ContextOf(n));
                    }
                }
                // Keeps the overshoot: with a duration of 4, a time of 9.5 becomes 1.5.
                time_ = std::fmod(time_, duration);
                break;
        }
    }
    Evaluate();
}

void PlayableDirector::Evaluate() {
    if (!built_) return;
    Ptr<PlayableDirector> self(this);
    double t = time_;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        // The end is exclusive: of two clips covering 1 to 3 and 3 to 5, only the second is inside
        // at 3.
        bool inside = t >= n.clip->start && t < n.clip->End();
        try {
            if (inside && !n.playing) {
                // Set before the call, so a start that throws is not repeated on the next frame.
                n.playing = true;
                n.behaviour->OnClipStart(ContextOf(n));
            } else if (!inside && n.playing) {
                n.playing = false;
                n.behaviour->OnClipPause(ContextOf(n));
            }
            // The callback above may have destroyed or stopped the director, hence the check
            // before n is used again. The behaviour gets clip time: at 1.5 a clip starting at 1
            // receives 0.5.
            if (self && built_ && inside) n.behaviour->PrepareFrame(ContextOf(n), t - n.clip->start);
        } catch (const std::exception& ex) {
            Log::Error("Timeline clip " + n.clip->displayName + " on " + GetSceneObject()->Path() +
                       " failed: " + ex.what());
        }
        if (!self || !built_) return;
    }
}

void PlayableDirector::Wake() {
    if (playOnAwake_ && asset_) Play();
}

void PlayableDirector::OnDisable() {
    if (built_ || state_ == PlayState::Playing) Stop();
}

// Unlike OnDisable, this ends the clips without invoking stopped.
void PlayableDirector::OnDestroy() {
    if (built_) Teardown();
}

struct PlayableDirectorRegistration {
    static bool Register() {
        RegisterEnum<DirectorWrapMode>(
            "Engine.DirectorWrapMode",
            {{"None", DirectorWrapMode::None}, {"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}});
        RegisterEnum<DirectorUpdateMode>("Engine.DirectorUpdateMode",
                                         {{"GameTime", DirectorUpdateMode::GameTime},
                                          {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                          {"Manual", DirectorUpdateMode::Manual}});
        return TypeBuilder<PlayableDirector>("Engine.PlayableDirector")
            .Field("_playableAsset", &PlayableDirector::asset_)
            .Field("_extrapolationMode", &PlayableDirector::wrapMode_)
            .Field("_timeUpdateMode", &PlayableDirector::updateMode_)
            .Field("_playOnAwake", &PlayableDirector::playOnAwake_)
            .Done();
    }
};

namespace {
// The initialiser runs Register during static initialisation; the value itself only serves to
// trigger it.
const bool kRegistered = PlayableDirectorRegistration::Register();
}  // namespace

}  // namespace engine
