/*
 * Sets up the game screen and switches it to the result panel when the level is won. Init passes
 * the event system and UI camera to the input panel, hides the result and writes the stage label.
 * OpenResult then turns input off and opens the result. Each widget reference may be unset, in
 * which case its step is skipped.
 */
#include "game/Game/UI/UiManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/UI/Button/AnimationButton.h"
#include "framework/UI/InputPanel.h"
#include "framework/UI/ScreenFade.h"
#include "game/Common/Director.h"
#include "game/Common/SaveData/SaveDataStore.h"
#include "game/Common/UI/Dialog/SetupDialog.h"
#include "game/Game/GameManager.h"
#include "game/Game/UI/GameResult.h"

namespace Project::Game::UI {
namespace {

const bool kRegistered = engine::TypeBuilder<UiManager, engine::Behaviour>("Project.Game.UI.UiManager")
                             .Field("_uiCamera", &UiManager::_uiCamera)
                             .Field("_screenFadeCanvas", &UiManager::_screenFadeCanvas)
                             .Field("_fade", &UiManager::_fade)
                             .Field("_inputPanel", &UiManager::_inputPanel)
                             .Field("_setupButton", &UiManager::_setupButton)
                             .Field("_resultSuccess", &UiManager::_resultSuccess)
                             .Field("_stageNumberText", &UiManager::_stageNumberText)
                             .Method("OnClickSetupButton", &UiManager::OnClickSetupButton)
                             .Done();

}  // namespace

void UiManager::Init() {
    if (engine::Canvas* canvas = _screenFadeCanvas.Get()) {
        // The rect is looked up once and kept for ScreenFadeCanvasRect; without a canvas it is
        // left as it was.
        screenFadeCanvasRect_.Reset(canvas->GetSceneObject()->GetComponent<engine::RectTransform>());
    }
    // Stays null when there is no game manager, and is passed on to the input panel as it is.
    engine::EventSystem* eventSystem = GameManager::ExistsInstance() ? GameManager::Instance()->EventSystem() : nullptr;
    if (MyLib::UI::InputPanel* panel = InputPanel()) panel->Init(eventSystem, _uiCamera.Get());
    if (GameResult* result = _resultSuccess.Get()) result->Init();
    if (engine::Text* label = _stageNumberText.Get()) {
        const Common::GameSaveData* data =
            Common::Director::ExistsInstance() ? Common::Director::Instance()->SaveData().Game().Data() : nullptr;
        // Written only here, so a stage change shows after the next Init. Saved stage 7 reads
        // LEVEL 7; without save data it reads LEVEL 1.
        label->SetText("LEVEL " + std::to_string(data ? data->Stage() : 1));
    }
}

void UiManager::OpenResult() {
    if (MyLib::UI::InputPanel* panel = InputPanel()) panel->GetSceneObject()->SetActive(false);
    if (GameResult* result = _resultSuccess.Get()) result->Open();
}

void UiManager::OnClickSetupButton() {
    Common::SetupDialog::OpenDialog(GameManager::ExistsInstance() ? GameManager::Instance()->EventSystem() : nullptr);
}

}  // namespace Project::Game::UI
