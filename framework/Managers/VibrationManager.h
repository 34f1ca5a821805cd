#pragma once

#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "framework/Plugins/VibrationType.h"

/// Plays the application's vibration patterns while the user's vibration setting is on. The setting is read
/// from the settings storage file when the manager wakes; IsEnable changes it for this run only, SaveEnable also
/// stores it.
class VibrationManager : public SingletonBehaviour<VibrationManager> {
    ENGINE_TYPE_NAME("VibrationManager")

public:
    bool IsEnable() const { return isEnable; }
    void IsEnable(bool value) { isEnable = value; }
    void SaveEnable(bool enable);

    void PlayVibrationOnce();
    void PlayVibrationOnceStrong();
    void PlayVibrationOnceWeak();
    void PlayVibrationDoubleStrong();
    void PlayVibrationDoubleWeak();
    void PlayVibrationTriple();
    void PlayVibration(VibrationType vibrationType);

    void Wake() override;

private:
    bool isEnable = true;
};
