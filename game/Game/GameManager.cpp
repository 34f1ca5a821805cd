/*
 * Drives one level through loading, waiting, play and result, then on to the next. Wake starts the
 * resource load, whose callback runs Initialize to set up stage, units, UI, back button and sound;
 * OnReady then holds input and play back until the publisher's SDK is ready. GameOver shows the
 * result and starts preloading the next stage, and NextStage saves and leads to LoadScene. The
 * static _isInit gates the frame and physics steps while state_ decides what a goal does, so units
 * can already move while state_ is still Wait.
 */
#include "game/Game/GameManager.h"

#include <exception>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/EventSystem.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/UI/Button/AnimationButton.h"
#include "framework/UI/ScreenFade.h"
#include "framework/Utilities/BackButtonManager.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Common/CommonDefine.h"
#include "game/Common/Director.h"
#include "game/Common/SaveData/SaveDataStore.h"
#include "game/Common/TemporaryData/TemporaryDataStore.h"
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"
#include "game/Common/Utility/GameResourceLoader.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/GameSoundManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/UnitManager.h"
#include "game/MainCamera/MainCamera.h"

namespace Project::Game {
namespace {

const bool kRegistered = engine::TypeBuilder<GameManager, engine::Behaviour>("Project.Game.GameManager")
                             .Field("_cameraController", &GameManager::_cameraController)
                             .Field("_effect", &GameManager::_effect)
                             .Field("_sound", &GameManager::_sound)
                             .Field("_ui", &GameManager::_ui)
                             .Field("_unit", &GameManager::_unit)
                             .Done();

/// A failed save (a full disk, no permission, a read-only folder) never stops the game: the record keeps the
/// progress in memory and the next won level saves it again.
void SaveProgress(Common::Director& director) {
    try {
        director.SaveData().Game().Save();
    } catch (const std::exception& e) {
        // IsDiskFull gets the exception and a message to build on demand. Should it throw in turn,
        // the catch below logs the first error, so NextStage still goes on to load the next level.
        try {
            NobriStorageManager::IsDiskFull(
                e, [] { return std::string("The device is full: the progress is saved after the next level."); });
        } catch (const std::exception&) {
            engine::Log::Error(std::string("The progress was not saved: ") + e.what() +
                               "; it is kept until the next save");
        }
    }
}

/// The presentation components' view of the main camera. Checked first so that a scene without the game does
/// not log a missing instance every frame.
engine::Camera* FindMainCamera() {
    if (!GameManager::ExistsInstance()) return nullptr;
    Project::Game::CameraController* controller = GameManager::Instance()->CameraController();
    return controller ? controller->MainCamera() : nullptr;
}

// The function is handed over during static initialization, before a level exists, so it has to
// look the instance up when called.
const bool kMainCameraLookup = MainCamera::SetLookup(&FindMainCamera);

Common::Director* DirectorIfAny() {
    return Common::Director::ExistsInstance() ? Common::Director::Instance() : nullptr;
}

/// The saved stage number: the level number the SDK hears of.
std::int64_t SavedStage() {
    // Without a director or save data the stage number falls back to 1.
    Common::Director* director = DirectorIfAny();
    const Common::GameSaveData* data = director ? director->SaveData().Game().Data() : nullptr;
    return data ? data->Stage() : 1;
}

::BackButtonManager* BackButton() {
    return ::BackButtonManager::ExistsInstance() ? ::BackButtonManager::Instance() : nullptr;
}

}  // namespace

void GameManager::Wake() {
    Common::Director* director = DirectorIfAny();
    // Without the persistent root (a scene built by hand) there is nothing to load; whoever built it drives it.
    if (!director || !director->GameResources()) return;
    if (UI::UiManager* ui = Ui(); ui && ui->Fade()) ui->Fade()->Init(!director->TempData().Game().IsInitialize());
    // The load may finish after this object is destroyed, so the callback holds an engine::Ptr and
    // checks it instead of capturing this. The other callbacks of this class that need the level
    // do the same.
    engine::Ptr<GameManager> self(this);
    director->GameResources()->Load([self] {
        if (GameManager* game = self.Get()) game->Initialize();
    });
}

void GameManager::Initialize() {
    state_ = GameState::Wait;
    goalWhileWaiting_ = false;
    eventSystem_.Reset(engine::EventSystem::Current());
    // Input stays off until OnReady enables this same event system, so no button reacts during
    // loading, the fade or the wait for the SDK.
    if (engine::EventSystem* events = eventSystem_.Get()) events->Enabled(false);
    engine::Ptr<GameManager> self(this);
    MyLib::UI::AnimationButton::OnClickCommonAction([self](MyLib::UI::AnimationButton& button) {
        if (GameManager* game = self.Get()) game->OnClickCommonAction(button);
    });

    Common::Director* director = DirectorIfAny();
    // The stage pointer must be set before the setup below, which reads it through Stage().
    if (director && director->GameResources()) Stage(director->GameResources()->Stage());
    if (Project::Game::Stage::StageManager* stage = Stage()) stage->Init();
    if (Project::Game::Unit::UnitManager* unit = Unit()) unit->Init();
    if (UI::UiManager* ui = Ui()) ui->Init();
    if (director) director->SetSoundManager(engine::Ptr<MyLib::Utility::CommonSoundManager>(Sound()));

    if (::BackButtonManager* back = BackButton()) {
        back->SetGenericAction([self] {
            GameManager* game = self.Get();
            if (!game) return;
            Common::ApplicationExitConfirmDialog::OpenDialog(game->EventSystem());
            if (GameSoundManager* sound = game->Sound()) sound->PlayButtonClickSe(true);
        });
        // The back action is installed now but stays off until play starts; GameOver turns it off
        // again.
        back->SetDisable();
    }

    MyLib::UI::ScreenFade* fade = Ui() ? Ui()->Fade() : nullptr;
    // The fade-in plays only when a director exists, start-up is not yet marked complete and there
    // is a fade. Otherwise OnReady runs at once; with only the fade missing, start-up is marked
    // complete here, since no fade callback will do it.
    if (!director || director->TempData().Game().IsInitialize() || !fade) {
        if (director && !director->TempData().Game().IsInitialize()) director->TempData().Game().OnCompleteInitialize();
        OnReady();
    } else {
        fade->PlayFadeIn(FadeInDuration, 0.0f, [self] {
            if (Common::Director* d = DirectorIfAny()) d->TempData().Game().OnCompleteInitialize();
            if (GameManager* game = self.Get()) game->OnReady();
        });
    }
    // Set last, so that Update and PhysicsStep find the stage, units and UI set up. They run from
    // here on even if the fade or the SDK is still pending, which is how a goal can arrive in the
    // Wait state.
    _isInit = true;
}

void GameManager::OnReady() {
    engine::PublisherSdk& sdk = engine::PublisherSdk::Current();
    if (sdk.IsReady()) {
        if (engine::EventSystem* events = eventSystem_.Get()) events->Enabled(true);
        if (::BackButtonManager* back = BackButton()) back->SetEnable();
        // Play must be set before the kept goal is handled: in Wait, GameOver would only set the
        // flag again and return. LevelStarted also comes first, so the SDK hears of the start
        // before the completion.
        state_ = GameState::Play;
        sdk.LevelStarted(SavedStage());
        // The boss walked into the goal before the SDK was ready: the level ends now rather than never.
        if (goalWhileWaiting_) {
            goalWhileWaiting_ = false;
            GameOver();
        }
        return;
    }
    engine::Ptr<GameManager> self(this);
    // The listener is added before Initialize, so readiness reported during that call is not
    // missed. It leads back into OnReady, which then takes the ready path above.
    sdk.AddReadyListener([self] {
        if (GameManager* game = self.Get()) game->OnSdkReady();
    });
    sdk.Initialize();
}

void GameManager::Update() {
    if (!_isInit) return;
    if (Project::Game::Unit::UnitManager* unit = Unit()) unit->UpdateMain();
    if (UI::UiManager* ui = Ui()) ui->UpdateMain();
}

void GameManager::PhysicsStep() {
    if (!_isInit) return;
    if (Project::Game::Unit::UnitManager* unit = Unit()) unit->UpdatePhysics();
}

void GameManager::OnDestroy() {
    // A destroyed level must not leave the next hand-built scene gated open.
    if (ExistsInstance() && Instance() == this) _isInit = false;
    SingletonBehaviour<GameManager>::OnDestroy();
}

void GameManager::OnClickCommonAction(MyLib::UI::AnimationButton&) {
    if (GameSoundManager* sound = Sound()) sound->PlayButtonClickSe(true);
}

void GameManager::EventSystem(engine::EventSystem* eventSystem) { eventSystem_.Reset(eventSystem); }

void GameManager::Stage(Project::Game::Stage::StageManager* stage) { stage_.Reset(stage); }

void GameManager::GameOver() {
    // A goal while waiting for the SDK is kept for when play starts; a second goal shows nothing.
    if (state_ == GameState::Wait) {
        goalWhileWaiting_ = true;
        return;
    }
    if (state_ != GameState::Play) return;
    // Leaving Play first means a further goal, even one raised by the calls below, stops at the
    // check above.
    state_ = GameState::Result;
    if (::BackButtonManager* back = BackButton()) back->SetDisable();
    if (UI::UiManager* ui = Ui()) ui->OpenResult();
    if (Project::Game::Stage::StageManager* stage = Stage()) stage->OnGoal();
    if (GameSoundManager* sound = Sound()) sound->PlaySe(GameSe::ResultSuccess, true);
    Common::Director* director = DirectorIfAny();
    // Started while the result is on show; NextStage later waits for this preload.
    if (director && director->GameResources()) director->GameResources()->PreloadNextStage();
    // The saved stage advances only in NextStage, so this still reports the level just won, the
    // same number LevelStarted got.
    engine::PublisherSdk::Current().LevelCompleted(SavedStage());
}

void GameManager::NextStage() {
    // Keeps the result's button from being pressed again while the preload is awaited.
    if (engine::EventSystem* events = eventSystem_.Get()) events->Enabled(false);
    Common::Director* director = DirectorIfAny();
    if (!director || !director->GameResources()) {
        LoadScene();
        return;
    }
    // With no save data nothing advances, and the next level is loaded all the same.
    if (Common::GameSaveData* data = director->SaveData().Game().Data()) {
        data->SetNextStage();
        SaveProgress(*director);
    }
    // LoadScene is static, so this callback needs no live GameManager.
    director->GameResources()->WaitPreloadNextStage([] { LoadScene(); });
}

void GameManager::LoadScene() {
    // Cleared before anything is unloaded, so that Update and PhysicsStep no longer reach units or
    // UI whose resources are going away.
    _isInit = false;
    auto load = [] {
        engine::Content::LoadScene(std::string(Common::CommonDefine::GameSceneName), engine::LoadSceneMode::Single,
                                   true, 100);
    };
    Common::Director* director = DirectorIfAny();
    if (!director) {
        load();
        return;
    }
    if (MyLib::Utility::CommonSoundManager* sound = director->Sound()) sound->StopAll();
    if (Common::GameResourceLoader* resources = director->GameResources()) {
        // The scene load is passed as a callback to run after the unload; without a resource
        // loader it runs directly.
        resources->Unload(load);
    } else {
        load();
    }
}

}  // namespace Project::Game
