#include "framework/UI/CommonSlider.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<CommonSlider, engine::Behaviour>("MyLib.UI.CommonSlider").Done();

}  // namespace

void CommonSlider::Init(float value, std::function<void(float)> onPointerUp) {
    _onPointerUp = std::move(onPointerUp);
    _slider.Reset(GetSceneObject()->GetComponent<engine::Slider>());
    if (!_slider) {
        _isValueChanged = false;
        return;
    }
    _slider->Value(value);
    // A listener of an earlier Init hears the value set above; that is not the user's change.
    _isValueChanged = false;
    engine::Ptr<CommonSlider> self(this);
    _slider->OnValueChanged().AddListener([self](float v) {
        if (!self) return;
        self->_value = v;
        self->_isValueChanged = true;
    });
}

void CommonSlider::OnPointerUp(engine::PointerEventData&) {
    if (!_isValueChanged) return;
    if (_onPointerUp) _onPointerUp(_value);
    _isValueChanged = false;
}

}  // namespace MyLib::UI
