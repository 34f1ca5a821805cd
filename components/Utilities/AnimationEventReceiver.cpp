#include "components/Utilities/AnimationEventReceiver.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "foundation/Extensions/ArrayExtensions.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

namespace {

using R = AnimationEventReceiver;

const bool kArrayRegistered = engine::TypeBuilder<R::FilenameArray>("AnimationEventReceiver.FilenameArray")
                                  .Field("stringArray", &R::FilenameArray::stringArray)
                                  .Done();

const bool kRegistered = engine::TypeBuilder<R, engine::Behaviour>(R::kTypeName)
                             .Field("randomIntMin", &R::randomIntMin)
                             .Field("randomIntMax", &R::randomIntMax)
                             .Field("randomPlaySEFilenames", &R::randomPlaySEFilenames)
                             .Field("randomPlayVoiceFilenames", &R::randomPlayVoiceFilenames)
                             .Field("onEvent1", &R::onEvent1)
                             .Field("onEvent2", &R::onEvent2)
                             .Field("onEvent3", &R::onEvent3)
                             .Field("eventArray", &R::eventArray)
                             .Field("onEvent4", &R::onEvent4)
                             .Method("OnEvent1", &R::OnEvent1)
                             .Method("OnEvent2", &R::OnEvent2)
                             .Method("OnEvent3", &R::OnEvent3)
                             .Method("OnEvent4", &R::OnEvent4)
                             .Method("OnEventArray", &R::OnEventArray)
                             .Method("OnRandomInt", &R::OnRandomInt)
                             .Method("OnPlaySE", &R::OnPlaySE)
                             .Method("OnPlaySEMaxCount", &R::OnPlaySEMaxCount)
                             .Method("OnPlaySEVolume", &R::OnPlaySEVolume)
                             .Method("OnPlayRandomSE", &R::OnPlayRandomSE)
                             .Method("OnPlayVoice", &R::OnPlayVoice)
                             .Method("OnPlayVoiceMaxCount", &R::OnPlayVoiceMaxCount)
                             .Method("OnPlayVoiceVolume", &R::OnPlayVoiceVolume)
                             .Method("OnPlayRandomVoice", &R::OnPlayRandomVoice)
                             .Method("OnPlayVibrationOnce", &R::OnPlayVibrationOnce)
                             .Method("OnPlayVibrationOnceStrong", &R::OnPlayVibrationOnceStrong)
                             .Method("OnPlayVibrationOnceWeak", &R::OnPlayVibrationOnceWeak)
                             .Method("OnPlayVibrationDoubleStrong", &R::OnPlayVibrationDoubleStrong)
                             .Method("OnPlayVibrationDoubleWeak", &R::OnPlayVibrationDoubleWeak)
                             .Method("OnPlayVibrationTriple", &R::OnPlayVibrationTriple)
                             .Method("DestroyObject", &R::DestroyObject)
                             .Method("DisableObject", &R::DisableObject)
                             .Done();

void PlaySe(const std::string& address, int maxCount = 0, float volume = 1.0f) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(address, maxCount, volume, 1.0f);
}

void PlayVoice(const std::string& address, int maxCount = 0, float volume = 1.0f) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayVoice(address, maxCount, volume, 1.0f);
}

template <class Fn>
void Vibrate(Fn fn) {
    if (VibrationManager* vibration = VibrationManager::Instance()) (vibration->*fn)();
}

/// The group at index: none past the end; a negative index is an error.
const R::FilenameArray* Group(const std::vector<R::FilenameArray>& groups, int index) {
    if (index < 0) throw std::out_of_range("index " + std::to_string(index) + " is out of range");
    if (static_cast<size_t>(index) >= groups.size()) return nullptr;
    return &groups[static_cast<size_t>(index)];
}

}  // namespace

const std::string& AnimationEventReceiver::FilenameArray::GetRandom() const {
    return ArrayExtensions::RandomChoose(stringArray);
}

AnimationEventReceiver::AnimationEventReceiver() : randomIntHash(engine::Animator::StringToHash("RandomInt")) {}

void AnimationEventReceiver::Wake() { animator.Reset(GetSceneObject()->GetComponent<engine::Animator>()); }

void AnimationEventReceiver::OnEvent1() {
    try {
        onEvent1.Invoke();
    } catch (const std::out_of_range& ex) {
        throw std::runtime_error(GetSceneObject()->Path() + " std::out_of_range: " + ex.what());
    }
}

void AnimationEventReceiver::OnEvent2() { onEvent2.Invoke(); }
void AnimationEventReceiver::OnEvent3() { onEvent3.Invoke(); }
void AnimationEventReceiver::OnEvent4() { onEvent4.Invoke(); }

void AnimationEventReceiver::OnEventArray(int index) {
    if (index < 0 || static_cast<size_t>(index) >= eventArray.size()) {
        throw std::out_of_range("eventArray index " + std::to_string(index) + " is out of range");
    }
    eventArray[static_cast<size_t>(index)].Invoke();
}

void AnimationEventReceiver::OnRandomInt() {
    if (!animator) return;
    animator->SetInteger(randomIntHash, engine::Random::Range(randomIntMin, randomIntMax));
}

void AnimationEventReceiver::OnPlaySE(const std::string& filename) { PlaySe(filename); }

void AnimationEventReceiver::OnPlaySEMaxCount(engine::AnimationEvent* animationEvent) {
    if (animationEvent) PlaySe(animationEvent->stringParameter, animationEvent->intParameter);
}

void AnimationEventReceiver::OnPlaySEVolume(engine::AnimationEvent* animationEvent) {
    if (animationEvent) PlaySe(animationEvent->stringParameter, 0, animationEvent->floatParameter);
}

void AnimationEventReceiver::OnPlayRandomSE(int index) {
    if (const FilenameArray* group = Group(randomPlaySEFilenames, index)) PlaySe(group->GetRandom());
}

void AnimationEventReceiver::OnPlayVoice(const std::string& filename) { PlayVoice(filename); }

void AnimationEventReceiver::OnPlayVoiceMaxCount(engine::AnimationEvent* animationEvent) {
    if (animationEvent) PlayVoice(animationEvent->stringParameter, animationEvent->intParameter);
}

void AnimationEventReceiver::OnPlayVoiceVolume(engine::AnimationEvent* animationEvent) {
    if (animationEvent) PlayVoice(animationEvent->stringParameter, 0, animationEvent->floatParameter);
}

void AnimationEventReceiver::OnPlayRandomVoice(int index) {
    if (const FilenameArray* group = Group(randomPlayVoiceFilenames, index)) PlayVoice(group->GetRandom());
}

void AnimationEventReceiver::OnPlayVibrationOnce() { Vibrate(&VibrationManager::PlayVibrationOnce); }
void AnimationEventReceiver::OnPlayVibrationOnceStrong() { Vibrate(&VibrationManager::PlayVibrationOnceStrong); }
void AnimationEventReceiver::OnPlayVibrationOnceWeak() { Vibrate(&VibrationManager::PlayVibrationOnceWeak); }
void AnimationEventReceiver::OnPlayVibrationDoubleStrong() { Vibrate(&VibrationManager::PlayVibrationDoubleStrong); }
void AnimationEventReceiver::OnPlayVibrationDoubleWeak() { Vibrate(&VibrationManager::PlayVibrationDoubleWeak); }
void AnimationEventReceiver::OnPlayVibrationTriple() { Vibrate(&VibrationManager::PlayVibrationTriple); }

void AnimationEventReceiver::DestroyObject() { engine::Destroy(GetSceneObject()); }

void AnimationEventReceiver::DisableObject() { GetSceneObject()->SetActive(false); }
