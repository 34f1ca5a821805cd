#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

#include <vector>

/// A content-bindable event carrying a device orientation.
class ChangeDeviceOrientationEvent : public engine::BindableEvent<engine::DeviceOrientation> {};

/// Follows the device orientation and the screen size: raises orientation events, letterboxes cameras and sets
/// canvas-scaler matches on narrow screens, and turns the host activity when its size disagrees with the screen.
class DeviceOrientationChecker : public engine::Behaviour {
    ENGINE_TYPE_NAME("DeviceOrientationChecker")

public:
    ChangeDeviceOrientationEvent& OnChangeDeviceOrientation() { return onChangeDeviceOrientation; }
    ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationPortrait() { return onChangeToDeviceOrientationPortrait; }
    ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationLandscape() {
        return onChangeToDeviceOrientationLandscape;
    }
    engine::DeviceOrientation DeviceOrientation() const { return deviceOrientation; }

    /// The match a negative entry of autoMatchArray stands for.
    static constexpr float kDefaultMatch = 0.8214286f;

    void Start() override;
    void Update() override;

    std::vector<engine::Ptr<engine::CanvasScaler>> canvasScalerArray;
    std::vector<float> autoMatchArray{-1.0f, 0.0f};
    std::vector<engine::Ptr<engine::Camera>> cameraArray;
    ChangeDeviceOrientationEvent onChangeDeviceOrientation;
    ChangeDeviceOrientationEvent onChangeToDeviceOrientationPortrait;
    ChangeDeviceOrientationEvent onChangeToDeviceOrientationLandscape;

private:
    engine::DeviceOrientation GetDeviceOrientation(int width, int height) const;
    void Raise(engine::DeviceOrientation orientation);

    engine::DeviceOrientation deviceOrientation = engine::DeviceOrientation::Unknown;
    int screenWidth = 0;
    int screenHeight = 0;
};
