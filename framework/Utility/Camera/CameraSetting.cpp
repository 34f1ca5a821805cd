/*
 * Adapts a camera's lens to the screen by comparing two width-to-height ratios, the screen's and
 * the base resolution's. Wake computes both and lets the camera's projection choose between the
 * two LensFit formulas, which change the base value only on a narrower screen.
 */
#include "framework/Utility/Camera/CameraSetting.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"

namespace MyLib::Utility {

namespace {

const bool kRegistered = engine::TypeBuilder<CameraSetting, engine::Behaviour>(CameraSetting::kTypeName)
                             .Field("_baseScreenWidth", &CameraSetting::_baseScreenWidth)
                             .Field("_baseScreenHeight", &CameraSetting::_baseScreenHeight)
                             .Field("_baseFieldOfView", &CameraSetting::_baseFieldOfView)
                             .Field("_pixelPerUnit", &CameraSetting::_pixelPerUnit)
                             .Done();

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

float LensFit::OrthographicSize(float baseHeight, float pixelPerUnit, float a, float c) {
    // Half of the base height in world units: 1920 at 100 pixels per unit gives 9.6. A screen
    // aspect of 0.5 against a base of 0.5625 raises it to 10.8.
    const float size = baseHeight / pixelPerUnit * 0.5f;
    return a >= c ? size : size * c / a;
}

float LensFit::FieldOfView(float baseFieldOfView, float a, float c) {
    if (a >= c) return baseFieldOfView;
    // Converts the vertical angle to the horizontal one at the base aspect, then back at the
    // screen's aspect. For 60 degrees, c 0.5625 and a 0.5, the result is about 66 degrees.
    const float horizontal = 2.0f * std::atan(c * std::tan(baseFieldOfView * kDegToRad / 2.0f));
    return 2.0f * std::atan(std::tan(horizontal / 2.0f) / a) / kDegToRad;
}

float CameraSetting::BaseOrthographicSize() const {
    return static_cast<float>(_baseScreenHeight) / _pixelPerUnit * 0.5f;
}

float CameraSetting::CameraOrthographicSize() const {
    engine::Camera* camera = MyCamera();
    return camera ? camera->OrthographicSize() : 0.0f;
}

engine::Camera* CameraSetting::MyCamera() const {
    // Looked up again on each call until a camera is found.
    if (!_myCamera) _myCamera.Reset(GetSceneObject()->GetComponent<engine::Camera>());
    return _myCamera.Get();
}

void CameraSetting::Wake() {
    engine::Camera* camera = MyCamera();
    // Both heights are divisors below, so a zero would spoil the aspects.
    if (!camera || engine::Screen::Height() <= 0 || _baseScreenHeight <= 0) return;
    const float a = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const float c = static_cast<float>(_baseScreenWidth) / static_cast<float>(_baseScreenHeight);
    if (camera->Orthographic()) {
        camera->OrthographicSize(LensFit::OrthographicSize(static_cast<float>(_baseScreenHeight), _pixelPerUnit, a, c));
    } else {
        camera->FieldOfView(LensFit::FieldOfView(_baseFieldOfView, a, c));
    }
}

}  // namespace MyLib::Utility
