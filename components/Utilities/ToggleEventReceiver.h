#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Plugins/VibrationType.h"

#include <string>

/// Plays a sound and a vibration when the toggle on its object turns on.
class ToggleEventReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("ToggleEventReceiver")

public:
    void Wake() override;

    std::string onClickPlaySEFilename;
    VibrationType vibrationType = VibrationType::None;

private:
    void OnValueChanged(bool on);
};
