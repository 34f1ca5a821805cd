#include "components/Utilities/ButtonEventReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/Extensions/ArrayExtensions.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ButtonEventReceiver, engine::Behaviour>(ButtonEventReceiver::kTypeName)
                             .Field("onClickPlaySEFilename", &ButtonEventReceiver::onClickPlaySEFilename)
                             .Field("randomPlaySEFilenames", &ButtonEventReceiver::randomPlaySEFilenames)
                             .Field("randomPlayVoiceFilenames", &ButtonEventReceiver::randomPlayVoiceFilenames)
                             .Field("vibrationType", &ButtonEventReceiver::vibrationType)
                             .Done();

}  // namespace

void ButtonEventReceiver::Wake() {
    auto* button = GetSceneObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning(GetSceneObject()->Name() + ": ButtonEventReceiver needs a button.");
        return;
    }
    engine::Ptr<ButtonEventReceiver> self(this);
    button->OnClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void ButtonEventReceiver::OnClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        if (!randomPlaySEFilenames.empty())
            sound->PlaySE(ArrayExtensions::RandomChoose(randomPlaySEFilenames), 0, 1.0f, 1.0f);
        if (!randomPlayVoiceFilenames.empty()) {
            sound->PlayVoice(ArrayExtensions::RandomChoose(randomPlayVoiceFilenames), 0, 1.0f, 1.0f);
        }
        if (!onClickPlaySEFilename.empty()) sound->PlaySE(onClickPlaySEFilename, 0, 1.0f, 1.0f);
    }
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibration(vibrationType);
}
