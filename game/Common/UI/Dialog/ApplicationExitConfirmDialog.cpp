/*
 * Asks whether to quit the game, in a scene of its own and with time stopped. OpenDialog requests
 * the scene and keeps the event system and load handle; Start, running in the loaded scene, uses
 * both to claim that scene, wire the buttons and open. Closing goes through scene_, which unloads
 * the scene and lets time run again.
 */
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/Common/CommonDefine.h"

namespace Project::Common {

namespace {

const bool kRegistered = engine::TypeBuilder<ApplicationExitConfirmDialog, MyLib::UI::AnimationButtonDialog>(
                             ApplicationExitConfirmDialog::kTypeName)
                             .Method("OnClickCloseButton", &ApplicationExitConfirmDialog::OnClickCloseButton)
                             .Method("OnClickExitButton", &ApplicationExitConfirmDialog::OnClickExitButton)
                             .Done();

}  // namespace

void ApplicationExitConfirmDialog::OpenDialog(engine::EventSystem* eventSystem) {
    GameDialogScene::Request(CommonDefine::ApplicationExitConfirmDialogSceneName, eventSystem, _eventSystem,
                             _sceneLoadHandle);
}

void ApplicationExitConfirmDialog::Start() {
    scene_.Begin(_sceneLoadHandle, *GetSceneObject(), true);
    engine::Ptr<ApplicationExitConfirmDialog> self(this);
    // The first action closes and the second quits; a tap outside closes as well.
    Init(_eventSystem.Get(), GameDialogScene::ClickAndClose(*this),
         {[self] {
              if (self) self->OnClickCloseButton();
          },
          [self] {
              if (self) self->OnClickExitButton();
          }});
    scene_.Open(*this);
}

void ApplicationExitConfirmDialog::OnDestroy() { scene_.OnDestroy(); }

void ApplicationExitConfirmDialog::Close(bool isPressedBackKey) {
    AnimationButtonDialog::Close(isPressedBackKey);
    GameDialogScene::ClickIfBackKey(isPressedBackKey);
}

void ApplicationExitConfirmDialog::OnClickCloseButton() { Close(false); }

// No Close comes first, so neither the scene unload nor the lifting of the pause starts here.
void ApplicationExitConfirmDialog::OnClickExitButton() { engine::Application::Quit(); }

}  // namespace Project::Common
