/*
 * Gates each vibration request on one in-memory flag and hands those that pass to NativeUtils,
 * which talks to the host. Wake fills the flag from the settings storage file and SaveEnable
 * writes it back, so both must keep using the same file and tag. The play methods read nothing but
 * the flag, so a change takes effect with the next request.
 */
#include "framework/Managers/VibrationManager.h"

#include "engine/core/Log.h"
#include "framework/Const.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Plugins/NativeUtils.h"

#include <exception>
#include <string>

namespace {
// Runs during static initialisation. Methods are registered under string names, so renaming one in
// C++ leaves its registered name as it was. PlayVibration and IsEnable are not in the list.
const bool kRegistered = engine::TypeBuilder<VibrationManager, engine::Behaviour>(VibrationManager::kTypeName)
                             .Method("SaveEnable", &VibrationManager::SaveEnable)
                             .Method("PlayVibrationOnce", &VibrationManager::PlayVibrationOnce)
                             .Method("PlayVibrationOnceStrong", &VibrationManager::PlayVibrationOnceStrong)
                             .Method("PlayVibrationOnceWeak", &VibrationManager::PlayVibrationOnceWeak)
                             .Method("PlayVibrationDoubleStrong", &VibrationManager::PlayVibrationDoubleStrong)
                             .Method("PlayVibrationDoubleWeak", &VibrationManager::PlayVibrationDoubleWeak)
                             .Method("PlayVibrationTriple", &VibrationManager::PlayVibrationTriple)
                             .Done();
}  // namespace

void VibrationManager::Wake() {
    // A true result ends the wake before storage is read, so the flag keeps the value it already
    // has.
    if (CheckInstance()) return;
    try {
        isEnable =
            NobriStorageManager::LoadOrDefault<bool>(NobriStorageFilename::Settings_Data, Const::VibrationTag, true);
    } catch (const std::exception& e) {
        // A stored value that is not a flag must not stop the scene from loading; vibration stays on.
        engine::Log::Warning("VibrationManager: the stored \"" + Const::VibrationTag + "\" setting is unreadable (" +
                             e.what() + "); vibration stays on");
        // A throwing load skips the assignment above, so without this line an earlier
        // IsEnable(false) would survive the failure.
        isEnable = true;
    }
}

void VibrationManager::SaveEnable(bool enable) {
    try {
        NobriStorageManager::Save(NobriStorageFilename::Settings_Data, Const::VibrationTag, enable);
    } catch (const std::exception& e) {
        // The choice still holds for this run, and the cached settings carry it into the next successful save.
        engine::Log::Error("VibrationManager: the vibration setting could not be saved: " + std::string(e.what()));
    }
    // Stands after the try block so that the flag changes whether or not the save threw.
    isEnable = enable;
}

void VibrationManager::PlayVibrationOnce() {
    if (isEnable) NativeUtils::PlayVibrationOnce();
}
void VibrationManager::PlayVibrationOnceStrong() {
    if (isEnable) NativeUtils::PlayVibrationOnceStrong();
}
void VibrationManager::PlayVibrationOnceWeak() {
    if (isEnable) NativeUtils::PlayVibrationOnceWeak();
}
void VibrationManager::PlayVibrationDoubleStrong() {
    if (isEnable) NativeUtils::PlayVibrationDoubleStrong();
}
void VibrationManager::PlayVibrationDoubleWeak() {
    if (isEnable) NativeUtils::PlayVibrationDoubleWeak();
}
void VibrationManager::PlayVibrationTriple() {
    if (isEnable) NativeUtils::PlayVibrationTriple();
}
void VibrationManager::PlayVibration(VibrationType vibrationType) {
    if (isEnable) NativeUtils::PlayVibration(vibrationType);
}
