/*
 * Passes sound and vibration requests on to the two manager singletons, looking each up at the
 * moment of the call. A missing manager silences only its own part, so a sound can play without
 * vibration and the reverse. PlaySeAndVibration leaves the choice of pattern to PlayVibration.
 */
#include "framework/Utility/CommonSoundManager.h"

#include "foundation/Extensions/ActionExtensions.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

namespace MyLib::Utility {
namespace {

const bool kVibrationEnum = engine::RegisterEnum<CommonSoundManager::SeVibration>(
    "MyLib.Utility.CommonSoundManager.SeVibration", {
                                                        {"None", CommonSoundManager::SeVibration::None},
                                                        {"Once", CommonSoundManager::SeVibration::Once},
                                                        {"Triple", CommonSoundManager::SeVibration::Triple},
                                                        {"DoubleStrong", CommonSoundManager::SeVibration::DoubleStrong},
                                                    });

// The method names registered here are strings, so renaming a method in the class does not change
// the name it is registered under.
const bool kRegistered = engine::TypeBuilder<CommonSoundManager, engine::Behaviour>(CommonSoundManager::kTypeName)
                             .Field("_buttonClickSe", &CommonSoundManager::_buttonClickSe)
                             .Method("PlayButtonClickSe", &CommonSoundManager::PlayButtonClickSe)
                             .Method("StopAll", &CommonSoundManager::StopAll)
                             .Done();

}  // namespace

void CommonSoundManager::PlayButtonClickSe(bool isVibration) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySE(_buttonClickSe.Get(), ActionExtensions::EmptyAction, 1, 1.0f, 1.0f);
    }
    // Judged after the sound, so the flag affects the vibration alone.
    if (!isVibration) return;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnce();
}

void CommonSoundManager::PlaySeAndVibration(engine::AudioClip* clip, SeVibration vibration) {
    // A null clip skips the sound but still reaches PlayVibration.
    if (clip) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySE(clip, ActionExtensions::EmptyAction, 1, 1.0f, 1.0f);
        }
    }
    PlayVibration(vibration);
}

void CommonSoundManager::PlayVibration(SeVibration vibration) {
    // None and values outside the enumeration leave here, before the manager is looked up.
    if (vibration != SeVibration::Once && vibration != SeVibration::Triple && vibration != SeVibration::DoubleStrong) {
        return;
    }
    VibrationManager* manager = VibrationManager::Instance();
    if (!manager) return;
    switch (vibration) {
        case SeVibration::Once:
            manager->PlayVibrationOnce();
            break;
        case SeVibration::Triple:
            manager->PlayVibrationTriple();
            break;
        case SeVibration::DoubleStrong:
            manager->PlayVibrationDoubleStrong();
            break;
        // Not reached after the check at the top, which lets only the three patterns through.
        default:
            break;
    }
}

void CommonSoundManager::StopAll() {
    // Stops sounds only; a running vibration is not touched.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopAll();
}

}  // namespace MyLib::Utility
