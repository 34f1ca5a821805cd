/*
 * Carries a dialog's scene from request to unload. Load switches input off and queues the handle
 * in a list kept per engine; Begin, called from the dialog's Start, takes the matching handle out
 * of it and may pause time. Open arms the close action before opening, and that action unloads the
 * scene and then releases the pause. A dialog that goes away without closing releases it through
 * OnDestroy.
 */
#include "game/Common/UI/Dialog/GameDialogScene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/UI/Dialog/AnimationDialog.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Common/Director.h"
#include "game/Common/UI/Dialog/DialogTimePause.h"

namespace Project::Common {

namespace {

// Loads not yet claimed by their dialog. Several may be under way at once (two requests in one frame), and
// each dialog must unload its own scene, not the newest one.
struct PendingLoads : engine::EngineService {
    std::vector<engine::SceneHandle> handles;
};

std::vector<engine::SceneHandle>& Pending() { return engine::Engine::Current().Service<PendingLoads>().handles; }

// The flag is shared by the paths that may end a pause; whichever comes first clears it, so
// DialogTimePause::Restore runs once per pause.
void LiftPause(const std::shared_ptr<bool>& held) {
    if (!held || !*held) return;
    *held = false;
    DialogTimePause::Restore();
}

}  // namespace

engine::SceneHandle GameDialogScene::Load(const std::string& address, engine::EventSystem* eventSystem) {
    engine::Ptr<engine::EventSystem> events(eventSystem);
    if (events) events->Enabled(false);
    engine::SceneHandle handle =
        engine::Content::LoadScene(address, engine::LoadSceneMode::Additive, true, LoadPriority);
    // On success the event system is left disabled here; only a failure turns it back on, if it
    // still exists.
    handle.OnComplete([events, address](const engine::SceneHandle& done) {
        if (done.Status() != engine::LoadStatus::Failed) return;
        engine::Log::Error("ダイアログのシーンの読み込みに失敗しました : " + address);
        if (events) events->Enabled(true);
    });
    Pending().push_back(handle);
    return handle;
}

void GameDialogScene::Request(std::string_view sceneName, engine::EventSystem* eventSystem,
                              engine::Ptr<engine::EventSystem>& keptEventSystem, engine::SceneHandle& newestLoad) {
    keptEventSystem.Reset(eventSystem);
    newestLoad = Load(std::string(sceneName), eventSystem);
}

// Covers an owner that never called OnDestroy; once the pause is released, a second call does
// nothing.
GameDialogScene::~GameDialogScene() { OnDestroy(); }

void GameDialogScene::Begin(const engine::SceneHandle& newest, const engine::SceneObject& dialog, bool pauseTime) {
    std::vector<engine::SceneHandle>& pending = Pending();
    std::erase_if(pending, [](const engine::SceneHandle& h) { return !h.IsValid(); });
    auto mine = std::find_if(pending.begin(), pending.end(), [&dialog](const engine::SceneHandle& h) {
        // Without the null test, a load that has no scene yet would match a dialog that has none.
        return h.GetScene() && h.GetScene() == dialog.GetScene();
    });
    // If neither the list nor newest matches, own_ stays empty and closing unloads nothing.
    if (mine != pending.end()) {
        own_ = *mine;
        pending.erase(mine);
    } else if (newest.IsValid() && newest.GetScene() && newest.GetScene() == dialog.GetScene()) {
        own_ = newest;
    }
    // A second Begin must not add a second pause, since only one would be released.
    if (pauseTime && !pauseHeld_) {
        DialogTimePause::Pause();
        pauseHeld_ = std::make_shared<bool>(true);
    }
}

std::function<void()> GameDialogScene::CloseAction() {
    return [this] {
        if (unloading_) return;
        // From here on OnDestroy leaves the pause alone; the close action or the unload's
        // completion lifts it.
        unloading_ = true;
        std::shared_ptr<bool> held = pauseHeld_;
        if (!own_.IsValid()) {
            LiftPause(held);
            return;
        }
        engine::SceneHandle handle = std::exchange(own_, engine::SceneHandle{});
        engine::Content::UnloadScene(handle, [held](bool) { LiftPause(held); });
    };
}

void GameDialogScene::Open(MyLib::UI::AnimationDialog& dialog) {
    dialog.OnCompleteClose(CloseAction());
    dialog.Open();
}

void GameDialogScene::OnDestroy() {
    if (!unloading_) LiftPause(pauseHeld_);
}

void GameDialogScene::PlayClick(bool isVibration) {
    if (!Director::ExistsInstance()) return;
    if (MyLib::Utility::CommonSoundManager* sound = Director::Instance()->Sound()) {
        sound->PlayButtonClickSe(isVibration);
    }
}

std::function<void()> GameDialogScene::ClickAndClose(MyLib::UI::AnimationDialog& dialog) {
    engine::Ptr<MyLib::UI::AnimationDialog> target(&dialog);
    return [target] {
        PlayClick(true);
        if (target) target->Close(false);
    };
}

void GameDialogScene::ClickIfBackKey(bool isPressedBackKey) {
    if (isPressedBackKey) PlayClick(true);
}

}  // namespace Project::Common
