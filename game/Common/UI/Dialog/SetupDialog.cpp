/*
 * Lets the player set one volume and a vibration switch while time is stopped. Start records the
 * volume found on opening, fills the controls from the managers and listens to them; the change
 * handlers apply or remember the new value and answer with a click and, if switched on, a
 * vibration. Close compares against the recorded volume and the manager's vibration setting, and
 * saves only what differs. Both close buttons lead to Close.
 */
#include "game/Common/UI/Dialog/SetupDialog.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"
#include "framework/Plugins/NativeUtils.h"
#include "framework/UI/CommonSlider.h"
#include "game/Common/CommonDefine.h"

namespace Project::Common {

namespace {

const bool kRegistered = engine::TypeBuilder<SetupDialog, MyLib::UI::AnimationDialog>(SetupDialog::kTypeName)
                             .Field("_outsideCloseButton", &SetupDialog::_outsideCloseButton)
                             .Field("_closeButton", &SetupDialog::_closeButton)
                             .Field("_bgmVolumeSlider", &SetupDialog::_bgmVolumeSlider)
                             .Field("_vibrationToggle", &SetupDialog::_vibrationToggle)
                             .Method("OnClickCloseButton", &SetupDialog::OnClickCloseButton)
                             .Method("OnValueChangedBgmVolume", &SetupDialog::OnValueChangedBgmVolume)
                             .Method("OnValueChangedVibration", &SetupDialog::OnValueChangedVibration)
                             .Done();

}  // namespace

void SetupDialog::OpenDialog(engine::EventSystem* eventSystem, const std::function<void()>& /*onChangedLanguage*/) {
    GameDialogScene::Request(CommonDefine::SetupDialogSceneName, eventSystem, _eventSystem, _sceneLoadHandle);
}

void SetupDialog::Start() {
    Init(_eventSystem.Get());
    scene_.Begin(_sceneLoadHandle, *GetSceneObject(), true);

    SoundManager* sound = SoundManager::Instance();
    VibrationManager* vibration = VibrationManager::Instance();
    // Kept unchanged until Close as the reference for whether the volume moved. A missing manager
    // gives 0, or an off switch.
    _bgmVolume = sound ? sound->GetVolume(SoundType::BGM) : 0.f;
    _isVibration = vibration ? vibration->IsEnable() : false;

    engine::Ptr<SetupDialog> self(this);
    // The listeners hold an engine::Ptr and test it, so an event arriving after the dialog is gone
    // does nothing.
    auto onClose = [self] {
        if (self) self->OnClickCloseButton();
    };
    if (_outsideCloseButton) _outsideCloseButton->OnClick().AddListener(onClose);
    if (_closeButton) _closeButton->OnClick().AddListener(onClose);
    if (_bgmVolumeSlider) {
        _bgmVolumeSlider->Init(_bgmVolume, [self](float value) {
            if (self) self->OnValueChangedBgmVolume(value);
        });
    }
    if (_vibrationToggle) {
        _vibrationToggle->OnValueChanged().AddListener([self](bool value) {
            if (self) self->OnValueChangedVibration(value);
        });
        _vibrationToggle->IsOn(_isVibration);
    }

    scene_.Open(*this);
}

void SetupDialog::OnDestroy() { scene_.OnDestroy(); }

void SetupDialog::OnValueChangedBgmVolume(float value) {
    if (SoundManager* sound = SoundManager::Instance()) {
        // Music and effects share the slider: a value of 0.4 goes to both.
        sound->ChangeVolume(SoundType::BGM, value);
        sound->ChangeVolume(SoundType::SE, value);
    }
    GameDialogScene::PlayClick(false);
    // The switch in the dialog decides, not the stored setting: the user hears what they chose.
    if (_isVibration) NativeUtils::PlayVibrationOnce();
}

void SetupDialog::OnValueChangedVibration(bool value) {
    // Stored before the feedback, so switching on vibrates and switching off only clicks.
    _isVibration = value;
    GameDialogScene::PlayClick(false);
    if (_isVibration) NativeUtils::PlayVibrationOnce();
}

void SetupDialog::Close(bool isPressedBackKey) {
    if (SoundManager* sound = SoundManager::Instance()) {
        // ChangeVolume has already altered the live value, so it is compared with the one from
        // Start: 0.5 on opening and 0.3 now differ by 0.2 and are saved, while a slider put back
        // to exactly 0.5 saves nothing. The music volume decides for both.
        if (std::fabs(sound->GetVolume(SoundType::BGM) - _bgmVolume) > std::numeric_limits<float>::denorm_min()) {
            sound->SaveVolumeBGM();
            sound->SaveVolumeSE();
        }
    }
    if (VibrationManager* vibration = VibrationManager::Instance()) {
        // Here the manager still holds the old setting, because OnValueChangedVibration changes
        // only the dialog's copy.
        if (vibration->IsEnable() != _isVibration) vibration->SaveEnable(_isVibration);
    }
    AnimationDialog::Close(isPressedBackKey);
    GameDialogScene::ClickIfBackKey(isPressedBackKey);
}

void SetupDialog::OnClickCloseButton() {
    // Close(false) plays no click of its own, so the button's click is added after it; for the
    // back key, Close plays it.
    Close(false);
    GameDialogScene::PlayClick(true);
}

}  // namespace Project::Common
