#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Common/CommonDefine.h"
#include "game/Common/Director.h"

namespace Project::Common {

namespace {

const bool kRegistered = engine::TypeBuilder<ApplicationExitConfirmDialog, MyLib::UI::AnimationButtonDialog>(
                             ApplicationExitConfirmDialog::kTypeName)
                             .Method("OnClickCloseButton", &ApplicationExitConfirmDialog::OnClickCloseButton)
                             .Method("OnClickExitButton", &ApplicationExitConfirmDialog::OnClickExitButton)
                             .Done();

}  // namespace

void ApplicationExitConfirmDialog::OpenDialog(engine::EventSystem* eventSystem) {
    _eventSystem.Reset(eventSystem);
    _sceneLoadHandle =
        GameDialogScene::Load(std::string(CommonDefine::ApplicationExitConfirmDialogSceneName), eventSystem);
}

void ApplicationExitConfirmDialog::Start() {
    scene_.Begin(_sceneLoadHandle, *GetSceneObject(), true);
    engine::Ptr<ApplicationExitConfirmDialog> self(this);
    Init(_eventSystem.Get(),
         [self] {
             GameDialogScene::PlayClick(true);
             if (self) self->Close(false);
         },
         {[self] {
              if (self) self->OnClickCloseButton();
          },
          [self] {
              if (self) self->OnClickExitButton();
          }});
    OnCompleteClose(scene_.CloseAction());
    Open();
}

void ApplicationExitConfirmDialog::OnDestroy() { scene_.OnDestroy(); }

void ApplicationExitConfirmDialog::Close(bool isPressedBackKey) {
    AnimationButtonDialog::Close(isPressedBackKey);
    if (isPressedBackKey) GameDialogScene::PlayClick(true);
}

void ApplicationExitConfirmDialog::OnClickCloseButton() { Close(false); }

void ApplicationExitConfirmDialog::OnClickExitButton() { engine::Application::Quit(); }

}  // namespace Project::Common
