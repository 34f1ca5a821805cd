#include "game/Common/UI/Dialog/UnableWatchVideoDialog.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Common/CommonDefine.h"
#include "game/Common/Director.h"

namespace Project::Common {

namespace {

const bool kRegistered =
    engine::TypeBuilder<UnableWatchVideoDialog, MyLib::UI::AnimationButtonDialog>(UnableWatchVideoDialog::kTypeName)
        .Method("OnClickCloseButton", &UnableWatchVideoDialog::OnClickCloseButton)
        .Done();

}  // namespace

void UnableWatchVideoDialog::OpenDialog(engine::EventSystem* eventSystem) {
    _eventSystem.Reset(eventSystem);
    _sceneLoadHandle = GameDialogScene::Load(std::string(CommonDefine::UnableWatchVideoDialogSceneName), eventSystem);
}

void UnableWatchVideoDialog::Start() {
    scene_.Begin(_sceneLoadHandle, *GetSceneObject(), false);
    engine::Ptr<UnableWatchVideoDialog> self(this);
    Init(_eventSystem.Get(),
         [self] {
             GameDialogScene::PlayClick(true);
             if (self) self->Close(false);
         },
         {[self] {
             if (self) self->OnClickCloseButton();
         }});
    OnCompleteClose(scene_.CloseAction());
    Open();
}

void UnableWatchVideoDialog::OnDestroy() { scene_.OnDestroy(); }

void UnableWatchVideoDialog::Close(bool isPressedBackKey) {
    AnimationButtonDialog::Close(isPressedBackKey);
    if (isPressedBackKey) GameDialogScene::PlayClick(true);
}

void UnableWatchVideoDialog::OnClickCloseButton() { Close(false); }

}  // namespace Project::Common
