#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A bus that sources send to: its volume, times its parent's, scales every source on it. Content keeps groups
/// as data assets.
class AudioMixerGroup : public DataAsset {
    ENGINE_TYPE_NAME("Engine.AudioMixerGroup")

public:
    AudioMixerGroup() = default;
    explicit AudioMixerGroup(std::string name, float volume = 1.f, AudioMixerGroup* parent = nullptr);

    /// Linear gain in [0, 1].
    float Volume() const { return volume_; }
    void Volume(float volume);
    AudioMixerGroup* Parent() const { return parent_.Get(); }
    /// Refused (with an error) when it would make a loop.
    void Parent(AudioMixerGroup* parent);
    /// The volume with every parent's applied.
    float EffectiveVolume() const;

private:
    static const bool kRegistered;
    float volume_ = 1.f;
    Ptr<AudioMixerGroup> parent_;
};

}  // namespace engine
