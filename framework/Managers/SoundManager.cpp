/*
 * Plays music, sound effects and voices through audio sources added to the manager's own scene
 * object. Music has one source, made on first use and then reused. One-shot effects and voices get
 * a new source per play, tracked in lists from which LateUpdate removes the sounds that have
 * ended, and looping effects sit in a map by path until they are stopped. A source's volume is the
 * volume of its type times the sound's own, and a fade multiplies in a third factor.
 */
#include "framework/Managers/SoundManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/task/Waits.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Utilities/BehaviourAssetExtensions.h"

struct SoundManagerFields {
    static bool Register() {
        return engine::TypeBuilder<SoundManager, engine::Behaviour>(SoundManager::kTypeName)
            .Field("defaultBGMAudioMixer", &SoundManager::defaultBGMAudioMixer)
            .Field("defaultSEAudioMixer", &SoundManager::defaultSEAudioMixer)
            .Field("defaultVoiceAudioMixer", &SoundManager::defaultVoiceAudioMixer)
            .Field("bgmVolume", &SoundManager::bgmVolume)
            .Field("seVolume", &SoundManager::seVolume)
            .Field("voiceVolume", &SoundManager::voiceVolume)
            .Field("pauseTime", &SoundManager::pauseTime)
            .Field("enabledBGM", &SoundManager::enabledBGM)
            .Field("enabledSE", &SoundManager::enabledSE)
            .Field("enabledVoice", &SoundManager::enabledVoice)
            .Method("StopAll", &SoundManager::StopAll)
            .Method("StopSE", &SoundManager::StopSE)
            .Method("StopVoice", &SoundManager::StopVoice)
            .Method("StopBGM", &SoundManager::StopBGM)
            .Method("PauseBGM", &SoundManager::PauseBGM)
            .Method("UnPauseBGM", &SoundManager::UnPauseBGM)
            .Done();
    }
};

namespace {

const bool kRegistered = SoundManagerFields::Register();

// These keys name the stored settings: change one and the player's saved value is no longer found,
// so the default applies.
const std::string kEnabledBGM = "EnabledBGM";
const std::string kEnabledSE = "EnabledSE";
const std::string kEnabledVoice = "EnabledVoice";
const std::string kVolumeBGM = "VolumeBGM";
const std::string kVolumeSE = "VolumeSE";
const std::string kVolumeVoice = "VolumeVoice";

constexpr int kResumeQuietFrames = 20;
constexpr float kResumeFadeSeconds = 1.0f;

// An unreadable stored setting must not stop the scene from loading: the editor value stays.
template <class T>
T LoadSetting(const std::string& tag, T fallback) {
    try {
        return NobriStorageManager::LoadOrDefault<T>(NobriStorageFilename::Settings_Data, tag, fallback);
    } catch (const std::exception& e) {
        engine::Log::Warning("SoundManager: the stored \"" + tag + "\" setting is unreadable (" + e.what() +
                             "); the default is kept");
        return fallback;
    }
}

// A failed write keeps the choice for this run; the cached settings carry it into the next successful save.
template <class T>
void StoreSetting(const std::string& tag, const T& value) {
    try {
        NobriStorageManager::Save(NobriStorageFilename::Settings_Data, tag, value);
    } catch (const std::exception& e) {
        engine::Log::Error("SoundManager: could not store \"" + tag + "\" (" + e.what() + ")");
    }
}

}  // namespace

// Pairs one source with what is needed later: uniqueVolume, the sound's own volume, so that a
// change of the type's volume can be recomputed, and callBack, passed through OrEmpty because
// PlayCallBack calls it without a check.
SoundManager::PlayingAudio::PlayingAudio(std::string name, engine::AudioSource* audioSource, float uniqueVolume,
                                         Action callBack)
    : name(std::move(name)),
      audioSource(audioSource),
      callBack(ActionExtensions::OrEmpty(std::move(callBack))),
      uniqueVolume(uniqueVolume) {}

// A source that is gone counts as not playing, so LateUpdate clears out its entry like one that
// ended.
bool SoundManager::PlayingAudio::IsPlaying() const {
    engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying();
}

void SoundManager::PlayingAudio::PlayCallBack() {
    // The callback runs while the source still exists; only afterwards is the component destroyed,
    // or one would pile up on the scene object for each sound played.
    callBack();
    if (engine::AudioSource* source = audioSource.Get()) engine::Destroy(source);
}

void SoundManager::PlayingAudio::Stop() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// Ends the sound without running callBack, so a sound cut off this way does not report that it
// finished.
void SoundManager::PlayingAudio::StopDestroy() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Stop();
        engine::Destroy(source);
    }
}

// Recomputed from uniqueVolume rather than from the source's present volume, so repeated changes
// do not add up: with uniqueVolume 0.5, volumes of 0.8 and then 0.4 give 0.4 and then 0.2.
void SoundManager::PlayingAudio::ChangeVolume(float volume) {
    if (engine::AudioSource* source = audioSource.Get()) source->Volume(uniqueVolume * volume);
}

void SoundManager::PlayingAudio::ChangeMute(bool mute) {
    if (engine::AudioSource* source = audioSource.Get()) source->Mute(mute);
}

void SoundManager::Wake() {
    if (CheckInstance()) return;
    // The enabled flags start as true when nothing is stored, whatever the field held; the volumes
    // below fall back to the field's own value.
    enabledBGM = LoadSetting<bool>(kEnabledBGM, true);
    enabledSE = LoadSetting<bool>(kEnabledSE, true);
    enabledVoice = LoadSetting<bool>(kEnabledVoice, true);
    bgmVolume = LoadSetting<float>(kVolumeBGM, bgmVolume);
    seVolume = LoadSetting<float>(kVolumeSE, seVolume);
    voiceVolume = LoadSetting<float>(kVolumeVoice, voiceVolume);
}

float SoundManager::GetVolume(SoundType soundType) const {
    switch (soundType) {
        case SoundType::Voice:
            return voiceVolume;
        case SoundType::BGM:
            return bgmVolume;
        default:
            return seVolume;
    }
}

// Changes the flag only: sources already playing keep their mute state until UpdateMute, and new
// ones read the flag when they are made.
void SoundManager::EnabledSound(SoundType soundType, bool enabled) {
    switch (soundType) {
        case SoundType::Voice:
            enabledVoice = enabled;
            break;
        case SoundType::BGM:
            enabledBGM = enabled;
            break;
        default:
            enabledSE = enabled;
            break;
    }
}

bool SoundManager::IsEnabled(SoundType soundType) const {
    switch (soundType) {
        case SoundType::Voice:
            return enabledVoice;
        case SoundType::BGM:
            return enabledBGM;
        default:
            return enabledSE;
    }
}

void SoundManager::SaveEnabledBGM(bool enabled) {
    StoreSetting(kEnabledBGM, enabled);
    enabledBGM = enabled;
    if (engine::AudioSource* source = bgmSource.Get(); source && !enabled) source->Mute(true);
}

void SoundManager::SaveEnabledSE(bool enabled) {
    StoreSetting(kEnabledSE, enabled);
    enabledSE = enabled;
    for (auto& entry : seSourceList) entry.ChangeMute(!enabledSE);
}

void SoundManager::SaveVolumeBGM(float volume) {
    StoreSetting(kVolumeBGM, volume);
    ChangeVolumeBGM(volume);
}

void SoundManager::SaveVolumeSE(float volume) {
    StoreSetting(kVolumeSE, volume);
    ChangeVolumeSE(volume);
}

void SoundManager::SaveVolumeVoice(float volume) {
    StoreSetting(kVolumeVoice, volume);
    ChangeVolumeVoice(volume);
}

void SoundManager::ChangeVolume(SoundType soundType, float volume) {
    switch (soundType) {
        case SoundType::Voice:
            ChangeVolumeVoice(volume);
            break;
        case SoundType::BGM:
            ChangeVolumeBGM(volume);
            break;
        default:
            ChangeVolumeSE(volume);
            break;
    }
}

void SoundManager::ChangeVolumeBGM(float volume) {
    bgmVolume = volume;
    if (engine::AudioSource* source = bgmSource.Get()) {
        const float v = uniqueBGMVolume * volume;
        source->Volume(v);
        source->Mute(v <= 0);
    }
}

// Sets the current track's own volume; it holds until the next clip starts, when PlayBGM
// overwrites it.
void SoundManager::ChangeVolumeUniqueBGM(float volume) {
    uniqueBGMVolume = volume;
    if (engine::AudioSource* source = bgmSource.Get()) source->Volume(bgmVolume * uniqueBGMVolume);
}

void SoundManager::ChangeVolumeSE(float volume) {
    seVolume = volume;
    for (auto& entry : seSourceList) entry.ChangeVolume(volume);
    for (auto& [address, entry] : seLoopSourceDic) entry.ChangeVolume(volume);
}

void SoundManager::ChangeVolumeVoice(float volume) {
    voiceVolume = volume;
    for (auto& entry : voiceSourceList) entry.ChangeVolume(volume);
}

void SoundManager::PlaySE(const std::string& filePath, int maxCount, float volume, float pitch) {
    PlaySE(LoadAudioClip(filePath), maxCount, volume, pitch);
}

void SoundManager::PlaySE(engine::AudioClip* clip, int maxCount, float volume, float pitch) {
    if (!clip) return;
    PlaySE(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlaySE(const std::string& filePath, Action callBack, int maxCount, float volume) {
    PlaySE(LoadAudioClip(filePath), std::move(callBack), maxCount, volume, 1.0f);
}

void SoundManager::PlaySE(engine::AudioClip* clip, Action callBack, int maxCount, float volume, float pitch) {
    // Unlike PlayVoice, a refused effect drops its callBack without running it.
    if (!clip || isPausing) return;
    PlayLimited(SoundType::SE, clip, maxCount, volume, pitch, std::move(callBack));
}

void SoundManager::PlayVoice(const std::string& filePath, int maxCount, float volume, float pitch) {
    PlayVoice(LoadAudioClip(filePath), maxCount, volume, pitch);
}

void SoundManager::PlayVoice(engine::AudioClip* clip, int maxCount, float volume, float pitch) {
    if (!clip) return;
    PlayVoice(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlayVoice(const std::string& filePath, Action callBack, int maxCount, float volume) {
    PlayVoice(LoadAudioClip(filePath), std::move(callBack), maxCount, volume, 1.0f);
}

void SoundManager::PlayVoice(engine::AudioClip* clip, Action callBack, int maxCount, float volume, float pitch) {
    // Made callable first because the refusal below runs it at once, so a caller that waits for
    // the voice to end goes on even when nothing is played.
    callBack = ActionExtensions::OrEmpty(std::move(callBack));
    if (!clip || isPausing) {
        callBack();
        return;
    }
    PlayLimited(SoundType::Voice, clip, maxCount, volume, pitch, std::move(callBack));
}

void SoundManager::PlayLimited(SoundType soundType, engine::AudioClip* clip, int maxCount, float volume, float pitch,
                               Action callBack) {
    const bool voice = soundType == SoundType::Voice;
    std::vector<PlayingAudio>& list = voice ? voiceSourceList : seSourceList;
    const std::string clipName = clip->Name();
    // At the limit a source already listed starts over, and the volume, pitch and callBack passed
    // now are dropped; the entry keeps its own.
    if (PlayingAudio* over = FindCountOverPlayingAudio(clipName, maxCount, list)) {
        if (engine::AudioSource* source = over->AudioSource()) {
            source->Stop();
            source->Play();
        }
        return;
    }
    // The source gets the product while the list keeps the sound's own part: with a voice volume
    // of 0.8 and a volume of 0.5 the source starts at 0.4 and the entry stores 0.5.
    engine::AudioSource* source = CreateAudioSource(clip, GetVolume(soundType) * volume, pitch, !IsEnabled(soundType),
                                                    voice ? defaultVoiceAudioMixer.Get() : defaultSEAudioMixer.Get());
    list.emplace_back(clipName, source, volume, std::move(callBack));
}

// Returns the first entry with this clip name once maxCount of them are listed, else null. For a
// list of a, b, a and a maxCount of 2, the third entry brings the count to 2 and the a at index 0
// is returned; with a maxCount of 3 the result is null. A maxCount of 0 or less means no limit.
SoundManager::PlayingAudio* SoundManager::FindCountOverPlayingAudio(const std::string& clipName, int maxCount,
                                                                    std::vector<PlayingAudio>& list) {
    if (maxCount <= 0) return nullptr;
    int count = 0;
    for (auto& entry : list) {
        if (entry.Name() != clipName) continue;
        if (++count >= maxCount) {
            for (auto& oldest : list) {
                if (oldest.Name() == clipName) return &oldest;
            }
        }
    }
    return nullptr;
}

// A muted sound is played all the same, so it still ends, runs its callback and can be unmuted
// midway. The source belongs to the scene object; the one-shot or loop entry that records it must
// later destroy it through PlayCallBack or StopDestroy.
engine::AudioSource* SoundManager::CreateAudioSource(engine::AudioClip* clip, float volume, float pitch, bool mute,
                                                     engine::AudioMixerGroup* group) {
    auto* source = GetSceneObject()->AddComponent<engine::AudioSource>();
    source->Stop();
    source->Clip(clip);
    source->Volume(volume);
    source->Pitch(pitch);
    source->Mute(mute);
    source->Play();
    source->OutputAudioMixerGroup(group);
    return source;
}

engine::AudioClip* SoundManager::LoadAudioClip(const std::string& filePath) {
    auto it = audioClipDict.find(filePath);
    if (it == audioClipDict.end()) {
        // A failed load is kept too, so a missing address is not loaded again on every play.
        engine::Ptr<engine::AudioClip> clip =
            Nobri::AddressedAssets::BehaviourAssetExtensions::LoadAsset<engine::AudioClip>(*this, filePath);
        it = audioClipDict.emplace(filePath, clip).first;
    }
    return it->second.Get();
}

// One loop per path: a second call hands back the source already there and ignores the new volume
// and pitch. Loops do not enter seSourceList, so LateUpdate does not collect them and they last
// until StopSELoop.
engine::AudioSource* SoundManager::PlaySELoop(const std::string& filePath, float volume, float pitch) {
    if (auto it = seLoopSourceDic.find(filePath); it != seLoopSourceDic.end()) return it->second.AudioSource();
    engine::AudioClip* clip = LoadAudioClip(filePath);
    if (!clip) return nullptr;
    engine::AudioSource* source =
        CreateAudioSource(clip, seVolume * volume, pitch, !enabledSE, defaultSEAudioMixer.Get());
    source->Loop(true);
    seLoopSourceDic.emplace(filePath, PlayingAudio(clip->Name(), source, volume, ActionExtensions::EmptyAction));
    return source;
}

void SoundManager::StopSELoop(const std::string& filePath) {
    auto it = seLoopSourceDic.find(filePath);
    if (it == seLoopSourceDic.end()) return;
    it->second.StopDestroy();
    // The entry has to leave the map as well, or the next PlaySELoop for this path would find it
    // and start no new loop.
    seLoopSourceDic.erase(it);
}

void SoundManager::StopSELoop() {
    for (auto& [address, entry] : seLoopSourceDic) entry.StopDestroy();
    seLoopSourceDic.clear();
}

void SoundManager::StopSE() {
    // The list is taken aside before its sounds are stopped, and clear makes the moved-from vector
    // certain to be empty. The callbacks of these sounds are not run.
    std::vector<PlayingAudio> stopped = std::move(seSourceList);
    seSourceList.clear();
    for (auto& entry : stopped) entry.StopDestroy();
}

void SoundManager::StopVoice() {
    std::vector<PlayingAudio> stopped = std::move(voiceSourceList);
    voiceSourceList.clear();
    for (auto& entry : stopped) entry.StopDestroy();
}

void SoundManager::StopBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) {
        // Path and clip are both reset because each PlayBGM overload returns early on its own
        // match; without this the same track could not be started again.
        bgmFilePath.clear();
        source->Stop();
        source->Clip(nullptr);
    }
}

void SoundManager::StopAll() {
    StopBGM();
    StopSE();
    StopSELoop();
    StopVoice();
}

void SoundManager::StopAllFade(float interval) {
    engine::Ptr<SoundManager> self(this);
    FadeOut(interval, [self] {
        if (self) self->StopAll();
    });
}

void SoundManager::PlayBGM(const std::string& filePath, float volume, bool loop) {
    if (bgmFilePath.find(filePath) != std::string::npos) return;
    bgmFilePath = filePath;
    PlayBGM(LoadAudioClip(filePath), volume, loop);
}

void SoundManager::PlayBGM(engine::AudioClip* clip, float volume, bool loop) {
    if (!bgmSource) bgmSource.Reset(GetSceneObject()->AddComponent<engine::AudioSource>());
    engine::AudioSource* source = bgmSource.Get();
    if (source->Clip() == clip) return;
    uniqueBGMVolume = volume;
    // A position kept from the former track must not be applied to this one by UnPauseTimeBGM.
    pauseTime = 0;
    source->Time(0);
    source->Stop();
    source->Clip(clip);
    source->Loop(loop);
    source->Volume(bgmVolume * uniqueBGMVolume);
    source->Mute(!enabledBGM);
    source->Play();
    source->OutputAudioMixerGroup(defaultBGMAudioMixer.Get());
}

void SoundManager::ChangeFadeBGM(const std::string& filePath, float interval, float volume, bool loop) {
    if (bgmFilePath.find(filePath) != std::string::npos) return;
    if (bgmFilePath.empty()) {
        PlayBGM(filePath, volume, loop);
        return;
    }
    engine::Ptr<SoundManager> self(this);
    // Each direction gets half the interval: an interval of 2 gives 1 s out, the switch, and 1 s
    // in. Both fades also scale effects and voices, since ApplyFade covers their lists too.
    const float half = interval * 0.5f;
    FadeOut(half, [self, filePath, volume, loop, half] {
        if (!self) return;
        self->PlayBGM(filePath, volume, loop);
        self->FadeIn(half, ActionExtensions::EmptyAction);
    });
}

void SoundManager::PauseBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) source->Pause();
}

void SoundManager::UnPauseBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) source->UnPause();
}

// Unlike PauseBGM this also records the position, which UnPauseTimeBGM puts back. Use the two as a
// pair, since pauseTime is 0 after a new track has started.
void SoundManager::PauseTimeBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) {
        pauseTime = source->Time();
        source->Pause();
    }
}

void SoundManager::UnPauseTimeBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) {
        source->UnPause();
        source->Time(pauseTime);
    }
}

void SoundManager::ReplayBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) {
        source->Stop();
        source->Play();
    }
}

void SoundManager::ChangeBGMMixerGroup(engine::AudioMixerGroup* amg) {
    if (engine::AudioSource* source = bgmSource.Get()) source->OutputAudioMixerGroup(amg);
}

void SoundManager::ResetBGMMixerGroup() {
    if (engine::AudioSource* source = bgmSource.Get()) source->OutputAudioMixerGroup(defaultBGMAudioMixer.Get());
}

void SoundManager::UpdateMute() {
    if (engine::AudioSource* source = bgmSource.Get()) source->Mute(!enabledBGM);
    for (auto& entry : seSourceList) entry.ChangeMute(!enabledSE);
    for (auto& entry : voiceSourceList) entry.ChangeMute(!enabledVoice);
}

void SoundManager::LateUpdate() {
    // Entries leave their list before their callback runs, so a callback may play or stop sounds freely.
    for (std::vector<PlayingAudio>* list : {&seSourceList, &voiceSourceList}) {
        // Goes from the back so that erasing an entry leaves the indexes still to visit unchanged.
        for (size_t i = list->size(); i-- > 0;) {
            // A callback may have shortened the list: if the last of 3 entries ends and its
            // callback calls StopSE, the list is empty when i is 1, and the size check skips it.
            if (i >= list->size() || (*list)[i].IsPlaying()) continue;
            PlayingAudio ended = std::move((*list)[i]);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            ended.PlayCallBack();
        }
    }
}

// At a t of 0.5 the factor is 0.25, so the sound rises slowly at first and faster toward the end;
// FadeOut mirrors this with 0.75.
void SoundManager::FadeIn(float duration, Action callback) {
    Fade(
        duration, [](float t) { return std::min(t * t, 1.0f); }, std::move(callback));
}

void SoundManager::FadeOut(float duration, Action callback) {
    Fade(
        duration, [](float t) { return 1.0f - std::min(t * t, 1.0f); }, std::move(callback));
}

void SoundManager::Fade(float duration, const std::function<float(float)>& curve, Action callback) {
    // Both self and curve are captured by value: the steps run after this call has returned, when
    // the curve passed by reference is gone and the manager may be too.
    engine::Ptr<SoundManager> self(this);
    // Real time: the sources play on the unscaled clock, and a fade must finish while a dialog holds the game's
    // time at 0.
    BehaviourExtensions::CallLerpRealtime(
        *this, duration,
        [self, curve](float t) {
            if (self) self->ApplyFade(curve(t));
        },
        ActionExtensions::OrEmpty(std::move(callback)));
}

// Works from the stored volumes, not from the source's present one, so a step does not build on
// the step before. With bgmVolume 0.8, a factor of 0.75 and uniqueBGMVolume 0.5 the music plays at
// 0.3; a factor of 1 restores the normal level.
void SoundManager::ApplyFade(float f) {
    if (engine::AudioSource* source = bgmSource.Get()) source->Volume(bgmVolume * f * uniqueBGMVolume);
    for (auto& entry : seSourceList) {
        if (engine::AudioSource* source = entry.AudioSource()) source->Volume(entry.UniqueVolume() * f * seVolume);
    }
    for (auto& [address, entry] : seLoopSourceDic) {
        if (engine::AudioSource* source = entry.AudioSource()) source->Volume(entry.UniqueVolume() * f * seVolume);
    }
    for (auto& entry : voiceSourceList) {
        if (engine::AudioSource* source = entry.AudioSource()) {
            source->Volume(entry.UniqueVolume() * f * voiceVolume);
        }
    }
}

void SoundManager::OnApplicationPause(bool paused) {
    // Before the first music there is no source, and the pause is not tracked: isPausing stays
    // false.
    if (!bgmSource) return;
    if (paused) {
        // A recovery still counting down from an earlier resume must not bring the music back while paused.
        BehaviourExtensions::SafeStopRoutine(*this, recoverRoutine);
        isPause = true;
        // The volume goes to 0 before the pause so that the music comes back silent and FadeIn
        // raises it from there.
        bgmSource->Volume(0);
        PauseBGM();
        isPausing = true;
    } else if (isPause) {
        // isPause marks a pause not yet answered by a resume, so a resume without one starts no
        // routine. isPausing lasts longer, until the countdown ends, and meanwhile it makes PlaySE
        // and PlayVoice refuse new sounds.
        isPause = false;
        recoverRoutine = engine::Routines::Start(*this, DoRecoverFromPause());
    }
}

// A new pause during the countdown stops this routine, so isPausing stays true and the music stays
// paused until the next resume starts a fresh countdown.
engine::Routine SoundManager::DoRecoverFromPause() {
    for (int i = 0; i < kResumeQuietFrames; ++i) co_await engine::NextFrame{};
    isPausing = false;
    UnPauseBGM();
    FadeIn(kResumeFadeSeconds, ActionExtensions::EmptyAction);
}
