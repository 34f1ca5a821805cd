/*
 * Shows a notice with a single close action while the game's time keeps running. OpenDialog
 * requests the scene and keeps the event system and load handle; Start claims the scene, hands the
 * event system to Init and opens. The button and a tap outside both end in Close.
 */
#include "game/Common/UI/Dialog/UnableWatchVideoDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/Common/CommonDefine.h"

namespace Project::Common {

namespace {

const bool kRegistered =
    engine::TypeBuilder<UnableWatchVideoDialog, MyLib::UI::AnimationButtonDialog>(UnableWatchVideoDialog::kTypeName)
        .Method("OnClickCloseButton", &UnableWatchVideoDialog::OnClickCloseButton)
        .Done();

}  // namespace

void UnableWatchVideoDialog::OpenDialog(engine::EventSystem* eventSystem) {
    GameDialogScene::Request(CommonDefine::UnableWatchVideoDialogSceneName, eventSystem, _eventSystem,
                             _sceneLoadHandle);
}

void UnableWatchVideoDialog::Start() {
    // False leaves time running, so no pause is held and OnDestroy has none to lift.
    scene_.Begin(_sceneLoadHandle, *GetSceneObject(), false);
    engine::Ptr<UnableWatchVideoDialog> self(this);
    Init(_eventSystem.Get(), GameDialogScene::ClickAndClose(*this), {[self] {
             if (self) self->OnClickCloseButton();
         }});
    scene_.Open(*this);
}

void UnableWatchVideoDialog::OnDestroy() { scene_.OnDestroy(); }

void UnableWatchVideoDialog::Close(bool isPressedBackKey) {
    AnimationButtonDialog::Close(isPressedBackKey);
    GameDialogScene::ClickIfBackKey(isPressedBackKey);
}

void UnableWatchVideoDialog::OnClickCloseButton() { Close(false); }

}  // namespace Project::Common
