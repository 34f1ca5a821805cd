#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

class PlayableDirector;
class SceneObject;
class TrackAsset;
struct TimelineClip;

/// What a clip behaviour is told about where it plays.
struct TimelineClipContext {
    PlayableDirector& director;
    const TrackAsset& track;
    const TimelineClip& clip;
    /// The object bound to the clip's track on the director (null when nothing is bound).
    Object* binding;
};

/// Run-time side of one timeline clip, made when the director builds its graph (at Play).
class TimelineClipBehaviour {
public:
    virtual ~TimelineClipBehaviour() = default;
    virtual void OnGraphStart(const TimelineClipContext&) {}
    virtual void OnGraphStop(const TimelineClipContext&) {}
    /// The director's time entered the clip.
    virtual void OnClipStart(const TimelineClipContext&) {}
    /// The director's time left the clip, or the director stopped while inside it.
    virtual void OnClipPause(const TimelineClipContext&) {}
    /// Each evaluation while the time is inside the clip; localTime counts from the clip's start.
    virtual void PrepareFrame(const TimelineClipContext&, double /*localTime*/) {}
};

/// The content side of a clip: a registered type with its fields, which makes the clip's behaviour.
class TimelineClipAsset : public Object {
public:
    virtual std::unique_ptr<TimelineClipBehaviour> CreateClipBehaviour(PlayableDirector& director,
                                                                       SceneObject& owner) = 0;
};

}  // namespace engine
