#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "framework/Managers/SoundType.h"

/// The one place that plays sound: one music track, short sound effects, looping sound effects and voices.
/// Channel volumes and on/off flags live in the settings storage file; clips are loaded by address, bound to
/// this object and cached for its life. Each effect or voice play gets its own source on this object, removed
/// once it has played out.
class SoundManager : public SingletonBehaviour<SoundManager> {
    ENGINE_TYPE_NAME("SoundManager")

public:
    using Action = std::function<void()>;

    /// One running sound effect, voice or effect loop.
    class PlayingAudio {
    public:
        PlayingAudio(std::string name, engine::AudioSource* audioSource, float uniqueVolume, Action callBack);

        /// The clip's own name (not its address): plays of clips with the same name share a limit count.
        const std::string& Name() const { return name; }
        engine::AudioSource* AudioSource() const { return audioSource.Get(); }
        float UniqueVolume() const { return uniqueVolume; }

        bool IsPlaying() const;
        /// Runs the callback, then removes the source.
        void PlayCallBack();
        void Stop();
        void StopDestroy();
        void ChangeVolume(float volume);
        void ChangeMute(bool mute);

    private:
        std::string name;
        engine::Ptr<engine::AudioSource> audioSource;
        Action callBack;
        float uniqueVolume;
    };

    float UniqueBGMVolume() const { return uniqueBGMVolume; }

    float GetVolume(SoundType soundType) const;
    /// This run only: nothing is stored and running sources keep their mute state.
    void EnabledSound(SoundType soundType, bool enabled);
    bool IsEnabled(SoundType soundType) const;

    void SaveEnabledBGM(bool enabled);
    /// Running effects follow the flag; running effect loops keep theirs.
    void SaveEnabledSE(bool enabled);
    void SaveVolumeBGM() { SaveVolumeBGM(bgmVolume); }
    void SaveVolumeSE() { SaveVolumeSE(seVolume); }
    void SaveVolumeVoice() { SaveVolumeVoice(voiceVolume); }
    void SaveVolumeBGM(float volume);
    void SaveVolumeSE(float volume);
    void SaveVolumeVoice(float volume);

    void ChangeVolume(SoundType soundType, float volume);
    /// Mutes the music at 0 or less and unmutes it above, whatever the on/off flag says.
    void ChangeVolumeBGM(float volume);
    void ChangeVolumeUniqueBGM(float volume);
    void ChangeVolumeSE(float volume);
    void ChangeVolumeVoice(float volume);

    // maxCount > 0 limits the running plays of one clip name: at the limit the oldest restarts instead.
    void PlaySE(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlaySE(engine::AudioClip* clip, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlaySE(const std::string& filePath, Action callBack, int maxCount = 0, float volume = 1);
    /// callBack runs once the play has ended by itself; never for a dropped play or one stopped by StopSE.
    void PlaySE(engine::AudioClip* clip, Action callBack, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlayVoice(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlayVoice(engine::AudioClip* clip, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlayVoice(const std::string& filePath, Action callBack, int maxCount = 0, float volume = 1);
    /// A voice that cannot play (no clip, or just after a resume) runs callBack at once.
    void PlayVoice(engine::AudioClip* clip, Action callBack, int maxCount = 0, float volume = 1, float pitch = 1);

    /// The address's running loop, or a new one; null when the clip is missing.
    engine::AudioSource* PlaySELoop(const std::string& filePath, float volume = 1, float pitch = 1);
    void StopSELoop(const std::string& filePath);
    void StopSELoop();
    void StopSE();
    void StopVoice();
    void StopBGM();
    void StopAll();
    void StopAllFade(float interval);

    /// Nothing when the current address contains filePath (so an empty address never plays).
    void PlayBGM(const std::string& filePath, float volume = 1, bool loop = true);
    /// Nothing when the clip is already on the music source, not even a volume change.
    void PlayBGM(engine::AudioClip* clip, float volume = 1, bool loop = true);
    /// Fades out over half the interval, changes the track and fades in over the other half.
    void ChangeFadeBGM(const std::string& filePath, float interval, float volume = 1, bool loop = true);
    void PauseBGM();
    void UnPauseBGM();
    /// Remembers the play position in pauseTime, then pauses.
    void PauseTimeBGM();
    void UnPauseTimeBGM();
    void ReplayBGM();
    void ChangeBGMMixerGroup(engine::AudioMixerGroup* amg);
    void ResetBGMMixerGroup();

    const std::vector<PlayingAudio>& SeSources() const { return seSourceList; }
    const std::vector<PlayingAudio>& VoiceSources() const { return voiceSourceList; }
    const std::map<std::string, PlayingAudio>& SeLoopSources() const { return seLoopSourceDic; }
    engine::AudioSource* BGMSource() const { return bgmSource.Get(); }
    /// New effect and voice plays are refused from an application pause until 20 frames after the resume.
    bool IsPausing() const { return isPausing; }

    void Wake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    engine::Ptr<engine::AudioMixerGroup> defaultBGMAudioMixer;
    engine::Ptr<engine::AudioMixerGroup> defaultSEAudioMixer;
    engine::Ptr<engine::AudioMixerGroup> defaultVoiceAudioMixer;
    float bgmVolume = 1;
    float seVolume = 1;
    float voiceVolume = 1;
    float pauseTime = 0;

private:
    friend struct SoundManagerFields;

    engine::AudioClip* LoadAudioClip(const std::string& filePath);
    /// A sound effect or voice play on its own list, limited per clip name by maxCount.
    void PlayLimited(SoundType soundType, engine::AudioClip* clip, int maxCount, float volume, float pitch,
                     Action callBack);
    /// The oldest play of the clip name once maxCount of them run; null below the limit or without one.
    PlayingAudio* FindCountOverPlayingAudio(const std::string& clipName, int maxCount, std::vector<PlayingAudio>& list);
    engine::AudioSource* CreateAudioSource(engine::AudioClip* clip, float volume, float pitch, bool mute,
                                           engine::AudioMixerGroup* group);
    void UpdateMute();
    void FadeIn(float duration, Action callback);
    void FadeOut(float duration, Action callback);
    void Fade(float duration, const std::function<float(float)>& curve, Action callback);
    void ApplyFade(float f);
    engine::Routine DoRecoverFromPause();

    std::string bgmFilePath;
    engine::Ptr<engine::AudioSource> bgmSource;
    float uniqueBGMVolume = 0;
    std::vector<PlayingAudio> seSourceList;
    std::map<std::string, PlayingAudio> seLoopSourceDic;
    std::vector<PlayingAudio> voiceSourceList;
    bool enabledBGM = true;
    bool enabledSE = true;
    bool enabledVoice = true;
    std::map<std::string, engine::Ptr<engine::AudioClip>> audioClipDict;
    bool isPause = false;
    bool isPausing = false;
    engine::RoutineHandle recoverRoutine;
};
