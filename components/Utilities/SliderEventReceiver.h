#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

/// Plays a sound at every change of the slider on its object.
class SliderEventReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("SliderEventReceiver")

public:
    void Wake() override;

    std::string onClickPlaySEFilename;
};
