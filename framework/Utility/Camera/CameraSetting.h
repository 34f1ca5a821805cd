#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace MyLib::Utility {

/// Lens fitting to the screen's aspect from a base resolution: narrower screens keep the base width in view.
struct LensFit {
    /// Orthographic size for the screen aspect a and base aspect c.
    static float OrthographicSize(float baseHeight, float pixelPerUnit, float a, float c);
    /// Vertical field of view in degrees.
    static float FieldOfView(float baseFieldOfView, float a, float c);
};

/// Fits the lens of the camera on its object to the screen once, when created.
class CameraSetting : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.CameraSetting")

public:
    float BaseOrthographicSize() const;
    float CameraOrthographicSize() const;

    void Wake() override;

    int _baseScreenWidth = 1080;
    int _baseScreenHeight = 1920;
    float _baseFieldOfView = 60.0f;
    float _pixelPerUnit = 100.0f;

private:
    engine::Camera* MyCamera() const;

    mutable engine::Ptr<engine::Camera> _myCamera;
};

}  // namespace MyLib::Utility
