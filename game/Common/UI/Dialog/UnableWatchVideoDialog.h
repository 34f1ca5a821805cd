#pragma once

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UI/Dialog/AnimationButtonDialog.h"
#include "game/Common/UI/Dialog/GameDialogScene.h"

namespace Project::Common {

/// A notice that a video cannot be watched, in its own additive scene, with one close button. It does not
/// stop time.
class UnableWatchVideoDialog : public MyLib::UI::AnimationButtonDialog {
    ENGINE_TYPE_NAME("Project.Common.UnableWatchVideoDialog")

public:
    /// Disables the event system and loads the dialog's scene additively; the dialog opens when it starts.
    static void OpenDialog(engine::EventSystem* eventSystem);

    void Start() override;
    void OnDestroy() override;
    void Close(bool isPressedBackKey = false) override;
    void OnClickCloseButton();

    /// The newest load of the dialog's scene.
    static inline engine::SceneHandle _sceneLoadHandle;
    /// The game's event system, handed over by OpenDialog (hides the base's kept one until Init).
    static inline engine::Ptr<engine::EventSystem> _eventSystem;

private:
    GameDialogScene scene_;
};

}  // namespace Project::Common
