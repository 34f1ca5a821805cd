/*
 * Subscribes a listener to the slider on the same object at wake; a value change then asks the
 * sound manager for the configured effect. Without a slider it warns and subscribes nothing.
 */
#include "components/Utilities/SliderEventReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "framework/Managers/SoundManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<SliderEventReceiver, engine::Behaviour>(SliderEventReceiver::kTypeName)
                             .Field("onClickPlaySEFilename", &SliderEventReceiver::onClickPlaySEFilename)
                             .Done();

}  // namespace

void SliderEventReceiver::Wake() {
    auto* slider = GetSceneObject()->GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Warning(GetSceneObject()->Name() + ": SliderEventReceiver needs a slider.");
        return;
    }
    engine::Ptr<SliderEventReceiver> self(this);
    // The slider holds this listener and may outlive the component, so the pointer is tested
    // before any member is read.
    slider->OnValueChanged().AddListener([self](float) {
        if (!self || self->onClickPlaySEFilename.empty()) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(self->onClickPlaySEFilename, 0, 1.0f, 1.0f);
    });
}
