/*
 * Applies the LensFit formulas to a virtual camera on waking, with the projection decided by the
 * main camera. The lens is read, changed in one field and written back whole.
 */
#include "framework/Utility/Camera/VirtualCameraSetting.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/Utility/Camera/CameraSetting.h"

namespace MyLib::Utility {

namespace {

const bool kRegistered = engine::TypeBuilder<VirtualCameraSetting, engine::Behaviour>(VirtualCameraSetting::kTypeName)
                             .Field("_baseScreenWidth", &VirtualCameraSetting::_baseScreenWidth)
                             .Field("_baseScreenHeight", &VirtualCameraSetting::_baseScreenHeight)
                             .Field("_baseFieldOfView", &VirtualCameraSetting::_baseFieldOfView)
                             .Field("_pixelPerUnit", &VirtualCameraSetting::_pixelPerUnit)
                             .Done();

}  // namespace

void VirtualCameraSetting::Wake() {
    auto* virtualCamera = GetSceneObject()->GetComponent<engine::VirtualCamera>();
    if (!virtualCamera || engine::Screen::Height() <= 0 || _baseScreenHeight <= 0) return;
    const float a = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A 1080 by 2400 screen has a = 0.45 against c = 0.5625, so a base angle of 60 degrees becomes
    // about 71.6.
    const float c = static_cast<float>(_baseScreenWidth) / static_cast<float>(_baseScreenHeight);
    // This is a local copy; the change reaches the virtual camera only through the final Lens
    // call, which also carries the untouched fields back.
    engine::LensSettings lens = virtualCamera->Lens();
    engine::Camera* main = engine::Camera::Main();
    // Without a main camera the perspective branch is taken.
    if (main && main->Orthographic()) {
        lens.orthographicSize = LensFit::OrthographicSize(static_cast<float>(_baseScreenHeight), _pixelPerUnit, a, c);
    } else {
        lens.fieldOfView = LensFit::FieldOfView(_baseFieldOfView, a, c);
    }
    virtualCamera->Lens(lens);
}

}  // namespace MyLib::Utility
