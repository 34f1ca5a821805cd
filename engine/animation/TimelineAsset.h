#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationLoadResult.h"
#include "engine/animation/TimelineClipAsset.h"
#include "engine/core/Object.h"

namespace engine {

struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::string displayName;
    std::unique_ptr<TimelineClipAsset> asset;

    double End() const { return start + duration; }
};

/// A row of clips; its name is the stream name of its output. A muted track plays nothing.
class TrackAsset : public Object {
public:
    explicit TrackAsset(std::string name = {}) : Object(std::move(name)) {}

    std::vector<TimelineClip>& Clips() { return clips_; }
    const std::vector<TimelineClip>& Clips() const { return clips_; }
    TimelineClip& AddClip(double start, double duration, std::unique_ptr<TimelineClipAsset> asset);
    bool Muted() const { return muted_; }
    void Muted(bool muted) { muted_ = muted; }

private:
    std::vector<TimelineClip> clips_;
    bool muted_ = false;
};

/// An output of a timeline: what a director binds an object to, by stream name.
struct PlayableBinding {
    std::string streamName;
    TrackAsset* sourceObject = nullptr;
};

/// Tracks of clips on one time line. Timelines are content files (JSON).
class TimelineAsset : public Object {
public:
    TimelineAsset() = default;

    const std::vector<std::unique_ptr<TrackAsset>>& Tracks() const { return tracks_; }
    TrackAsset& AddTrack(std::string name);
    /// One output per track, in track order.
    std::vector<PlayableBinding> Outputs() const;
    /// The end of the last clip of the tracks that play (not muted), unless the file fixed a duration.
    double Duration() const;
    void Duration(double seconds) { fixedDuration_ = seconds; }

    /// Reads a timeline file:
    ///   {"duration": 3, "tracks": [{"name": "SE", "muted": false,
    ///     "clips": [{"start": 0.5, "duration": 1, "name": "hit", "type": "Registered.ClipAsset", "fields": {...}}]}]}
    /// Clip types are registered types derived from TimelineClipAsset.
    static AnimationLoadResult<TimelineAsset> FromJson(std::string_view text, std::string_view source);
    static AnimationLoadResult<TimelineAsset> FromFile(const std::string& path);

private:
    std::vector<std::unique_ptr<TrackAsset>> tracks_;
    double fixedDuration_ = -1;
};

}  // namespace engine
