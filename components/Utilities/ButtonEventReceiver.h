#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Plugins/VibrationType.h"

#include <string>
#include <vector>

/// Adds sound and vibration feedback to the clicks of the button on its object.
class ButtonEventReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("ButtonEventReceiver")

public:
    void Wake() override;

    std::string onClickPlaySEFilename;
    std::vector<std::string> randomPlaySEFilenames;
    std::vector<std::string> randomPlayVoiceFilenames;
    VibrationType vibrationType = VibrationType::None;

private:
    void OnClick();
};
