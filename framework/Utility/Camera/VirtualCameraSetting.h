#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Utility {

/// Fits the lens of the virtual camera on its object to the screen once, when created; orthographic when the
/// main camera is.
class VirtualCameraSetting : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.VirtualCameraSetting")

public:
    void Wake() override;

    int _baseScreenWidth = 1080;
    int _baseScreenHeight = 1920;
    float _baseFieldOfView = 60.0f;
    float _pixelPerUnit = 100.0f;
};

}  // namespace MyLib::Utility
