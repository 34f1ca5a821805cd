/*
 * Combines volumes along a chain of groups that feed one another. The setters keep a volume in [0,
 * 1] and refuse a parent that would close a loop. The registered fields can be filled without the
 * setters, so EffectiveVolume clamps every factor again and limits how far it climbs.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const bool AudioMixerGroup::kRegistered = TypeBuilder<AudioMixerGroup, DataAsset>("Engine.AudioMixerGroup")
                                              .Field("_volume", &AudioMixerGroup::volume_)
                                              .Field("_parent", &AudioMixerGroup::parent_)
                                              .Done();

AudioMixerGroup::AudioMixerGroup(std::string name, float volume, AudioMixerGroup* parent) : DataAsset() {
    Name(std::move(name));
    Volume(volume);
    Parent(parent);
}

void AudioMixerGroup::Volume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

void AudioMixerGroup::Parent(AudioMixerGroup* parent) {
    // Starts at the proposed parent itself, so a group offered as its own parent is refused too;
    // null skips the loop and detaches the group.
    for (const AudioMixerGroup* g = parent; g; g = g->Parent()) {
        if (g == this) {
            Log::Error("Audio mixer group \"" + Name() + "\" cannot be sent to \"" + parent->Name() +
                       "\": that group already sends to it.");
            return;
        }
    }
    parent_.Reset(parent);
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = std::clamp(volume_, 0.f, 1.f);
    // Content can still write a loop through the field; a bounded walk keeps it from hanging.
    int depth = 0;
    // Volumes of 0.5 here, 0.5 on the parent and 0.8 above that give 0.2.
    for (const AudioMixerGroup* g = Parent(); g && depth < 32; g = g->Parent(), ++depth) {
        v *= std::clamp(g->volume_, 0.f, 1.f);
    }
    return v;
}

}  // namespace engine
