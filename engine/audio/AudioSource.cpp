/*
 * Keeps the play state and position of a source, whether or not a device makes sound. Each
 * transition changes the state here first and then tells the AudioSystem, which passes it on to
 * the source's voice if there is one. In return the system calls Advance on each update while the
 * source is playing, so the position is reckoned from elapsed time and not read back from the
 * device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

const bool AudioSource::kRegistered = TypeBuilder<AudioSource, Behaviour>("Engine.AudioSource")
                                          .Field("_clip", &AudioSource::clip_)
                                          .Field("_volume", &AudioSource::volume_)
                                          .Field("_pitch", &AudioSource::pitch_)
                                          .Field("_mute", &AudioSource::mute_)
                                          .Field("_loop", &AudioSource::loop_)
                                          .Field("_playOnAwake", &AudioSource::playOnAwake_)
                                          .Field("_outputAudioMixerGroup", &AudioSource::group_)
                                          .Method("Play", &AudioSource::Play)
                                          .Method("Stop", &AudioSource::Stop)
                                          .Method("Pause", &AudioSource::Pause)
                                          .Method("UnPause", &AudioSource::UnPause)
                                          .Done();

AudioSource::AudioSource() : system_(&AudioSystem::Current()) { system_->Add(this); }

AudioSource::~AudioSource() {
    // Null when the audio system went first: its destructor clears this pointer in the sources
    // still listed.
    if (system_) system_->Remove(this);
}

void AudioSource::Clip(AudioClip* clip) {
    if (clip == clip_.Get()) return;
    // Stopping before the swap also rewinds, so an offset into the old clip is not carried over to
    // the new one.
    Stop();
    clip_.Reset(clip);
}

void AudioSource::Volume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }
void AudioSource::Pitch(float pitch) { pitch_ = std::clamp(pitch, 0.f, 3.f); }

void AudioSource::Loop(bool loop) { loop_ = loop; }

float AudioSource::EffectiveVolume() const {
    if (mute_) return 0.f;
    // Content may write any value into the fields; the output only takes gains in [0, 1].
    float v = std::clamp(volume_, 0.f, 1.f);
    if (auto* group = group_.Get()) v *= group->EffectiveVolume();
    return v;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        std::string where = GetSceneObject() ? GetSceneObject()->Path() : Name();
        Log::Warning("AudioSource on " + where + " cannot play while it is disabled or its object is inactive.");
        return;
    }
    if (!clip_) return;
    // Stop and the natural end of a clip both leave 0 behind, so a nonzero position in the stopped
    // state was set through Time and serves as the start offset.
    if (state_ != State::Stopped) position_ = 0.f;
    state_ = State::Playing;
    if (system_) system_->Start(*this);
}

void AudioSource::Stop() {
    // Read before the state is overwritten, so that a source already stopped sends no further stop
    // to the system.
    bool wasSounding = state_ != State::Stopped;
    state_ = State::Stopped;
    position_ = 0.f;
    if (wasSounding && system_) system_->Stop(*this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (system_) system_->Pause(*this);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (system_) system_->Resume(*this);
}

void AudioSource::Time(float seconds) {
    float length = clip_ ? clip_->Length() : 0.f;
    // The range test is negated so that NaN, which fails both comparisons, enters the branch as
    // well. It becomes 0 there because clamping would not remove it. Without a clip the length is
    // 0 and only 0 passes.
    if (!(seconds >= 0.f && seconds <= length)) {
        Log::Error("AudioSource.time " + std::to_string(seconds) + " lies outside the clip (0 to " +
                   std::to_string(length) + " s); it is clamped.");
        seconds = std::isnan(seconds) ? 0.f : std::clamp(seconds, 0.f, length);
    }
    position_ = seconds;
    if (state_ != State::Stopped && system_) system_->Seek(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    float length = clip_ ? clip_->Length() : 0.f;
    // Half a second at pitch 2 moves the position by one second; a negative pitch written by
    // content counts as 0.
    position_ += seconds * std::max(pitch_, 0.f);
    if (position_ < length) return;
    if (loop_ && length > 0.f) {
        // Keeps the overshoot, so loops do not drift: a 2 s clip at 1.9 s that advances by 0.3 s
        // goes on from 0.2 s.
        position_ = std::fmod(position_, length);
        return;
    }
    // The device plays out its last few samples by itself.
    state_ = State::Stopped;
    position_ = 0.f;
}

}  // namespace engine
