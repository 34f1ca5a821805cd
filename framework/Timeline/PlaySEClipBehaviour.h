/*
 * Declares the behaviour that holds a sound's address and acts on the clip's start alone.
 */
#pragma once

#include <string>

#include "engine/animation/TimelineClipAsset.h"

/// Plays one sound effect when the timeline reaches its clip.
class PlaySEClipBehaviour : public engine::TimelineClipBehaviour {
public:
    // Must be set before the clip starts, as OnClipStart reads it then.
    void PlaySEFilename(std::string value) { playSEFilename = std::move(value); }

    void OnGraphStart(const engine::TimelineClipContext&) override {}
    void OnGraphStop(const engine::TimelineClipContext&) override {}
    void OnClipStart(const engine::TimelineClipContext& context) override;
    // Pausing the clip does not stop a sound that has started.
    void OnClipPause(const engine::TimelineClipContext&) override {}
    void PrepareFrame(const engine::TimelineClipContext&, double) override {}

private:
    std::string playSEFilename;
};
