/*
 * Subscribes to the toggle on the same object at wake and forwards its changes to OnValueChanged,
 * which asks the sound and vibration managers for the configured effects. Without a toggle it
 * warns and stays idle.
 */
#include "components/Utilities/ToggleEventReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ToggleEventReceiver, engine::Behaviour>(ToggleEventReceiver::kTypeName)
                             .Field("onClickPlaySEFilename", &ToggleEventReceiver::onClickPlaySEFilename)
                             .Field("vibrationType", &ToggleEventReceiver::vibrationType)
                             .Done();

}  // namespace

void ToggleEventReceiver::Wake() {
    auto* toggle = GetSceneObject()->GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Warning(GetSceneObject()->Name() + ": ToggleEventReceiver needs a toggle.");
        return;
    }
    // The toggle keeps the listener, which may outlive this component; the pointer tells whether
    // it still exists.
    engine::Ptr<ToggleEventReceiver> self(this);
    toggle->OnValueChanged().AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void ToggleEventReceiver::OnValueChanged(bool on) {
    if (!on) return;
    // Sound and vibration are independent: an empty file name or an absent sound manager does not
    // hold back the vibration.
    if (SoundManager* sound = SoundManager::Instance(); sound && !onClickPlaySEFilename.empty()) {
        sound->PlaySE(onClickPlaySEFilename, 0, 1.0f, 1.0f);
    }
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibration(vibrationType);
}
