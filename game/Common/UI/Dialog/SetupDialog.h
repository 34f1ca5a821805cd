#pragma once

#include <functional>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UI/Dialog/AnimationDialog.h"
#include "game/Common/UI/Dialog/GameDialogScene.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace MyLib::UI {
class CommonSlider;
}

namespace Project::Common {

/// The settings dialog in its own additive scene: one volume for music and sound effects together and a
/// vibration switch. Changes apply at once and are stored only when the dialog closes. Time stands still
/// while it is open, so its animator has to run on unscaled time.
class SetupDialog : public MyLib::UI::AnimationDialog {
    ENGINE_TYPE_NAME("Project.Common.SetupDialog")

public:
    /// Disables the event system and loads the dialog's scene additively; the dialog opens when it starts.
    /// onChangedLanguage is accepted for the callers' sake and not used.
    static void OpenDialog(engine::EventSystem* eventSystem, const std::function<void()>& onChangedLanguage = {});

    void Start() override;
    void OnDestroy() override;
    void Close(bool isPressedBackKey = false) override;
    void OnClickCloseButton();
    /// The finger lifted after moving the slider.
    void OnValueChangedBgmVolume(float value);
    void OnValueChangedVibration(bool value);

    bool IsVibration() const { return _isVibration; }

    engine::Ptr<engine::Button> _outsideCloseButton;
    engine::Ptr<engine::Button> _closeButton;
    engine::Ptr<MyLib::UI::CommonSlider> _bgmVolumeSlider;
    engine::Ptr<engine::Toggle> _vibrationToggle;

    /// The newest load of the dialog's scene.
    static inline engine::SceneHandle _sceneLoadHandle;
    /// The game's event system, handed over by OpenDialog (hides the base's kept one until Init).
    static inline engine::Ptr<engine::EventSystem> _eventSystem;

private:
    float _bgmVolume = 0.f;
    bool _isVibration = false;
    GameDialogScene scene_;
};

}  // namespace Project::Common
