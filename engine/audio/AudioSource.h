#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioSystem;

/// Plays a clip. Play state and position follow the engine's unscaled clock, so they read the same with or
/// without a sound device; the device, when there is one, makes the sound.
class AudioSource : public Behaviour {
    ENGINE_TYPE_NAME("Engine.AudioSource")

public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* Clip() const { return clip_.Get(); }
    /// A different clip stops the source.
    void Clip(AudioClip* clip);
    /// Linear gain in [0, 1].
    float Volume() const { return volume_; }
    void Volume(float volume);
    /// Playback speed in [0, 3]; 0 holds the position.
    float Pitch() const { return pitch_; }
    void Pitch(float pitch);
    bool Mute() const { return mute_; }
    void Mute(bool mute) { mute_ = mute; }
    bool Loop() const { return loop_; }
    void Loop(bool loop);
    AudioMixerGroup* OutputAudioMixerGroup() const { return group_.Get(); }
    /// None sends straight to the output.
    void OutputAudioMixerGroup(AudioMixerGroup* group) { group_.Reset(group); }

    /// From the start, or from the position set while stopped; a playing or paused source starts over.
    void Play();
    /// Back to the start.
    void Stop();
    void Pause();
    void UnPause();
    /// Playing, muted or not; false while paused.
    bool IsPlaying() const { return state_ == State::Playing; }
    /// Play position in seconds.
    float Time() const { return position_; }
    /// Clamped into the clip (with an error when outside it).
    void Time(float seconds);

    /// The gain the output hears: volume through the mixer groups, 0 when muted.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    /// Moves the position on by the frame's unscaled time; stops at the end of a clip that does not loop.
    void Advance(float seconds);

    static const bool kRegistered;
    AudioSystem* system_ = nullptr;
    unsigned voice_ = 0;
    unsigned buffer_ = 0;
    Ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    Ptr<AudioMixerGroup> group_;
    State state_ = State::Stopped;
    float position_ = 0.f;
};

}  // namespace engine
