#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/core/Object.h"

namespace engine {
class EventSystem;
class SceneObject;
}  // namespace engine

namespace MyLib::UI {
class AnimationDialog;
}  // namespace MyLib::UI

namespace Project::Common {

/// The additive scene a game dialog lives in: loading it, unloading it after the dialog closed and, for the
/// dialogs that stop time, holding the pause until the scene is gone.
class GameDialogScene {
public:
    static constexpr int LoadPriority = 100;

    /// Disables the event system and loads the scene additively. A failed load gives the event system back,
    /// so the game does not stay without input.
    static engine::SceneHandle Load(const std::string& address, engine::EventSystem* eventSystem);
    /// A dialog's OpenDialog: keeps the game's event system for the dialog to take over, then loads the scene
    /// as Load does and keeps that newest load.
    static void Request(std::string_view sceneName, engine::EventSystem* eventSystem,
                        engine::Ptr<engine::EventSystem>& keptEventSystem, engine::SceneHandle& newestLoad);
    /// The shared button click of the dialogs, through the director's sound front when there is one.
    static void PlayClick(bool isVibration);
    /// A tap outside the dialog: the click with vibration, then the dialog closes as its button would.
    static std::function<void()> ClickAndClose(MyLib::UI::AnimationDialog& dialog);
    /// The end of a dialog's Close: the back key clicks (with vibration) as the buttons do.
    static void ClickIfBackKey(bool isPressedBackKey);

    GameDialogScene() = default;
    GameDialogScene(const GameDialogScene&) = delete;
    GameDialogScene& operator=(const GameDialogScene&) = delete;
    ~GameDialogScene();

    /// Called when the dialog starts: claims the load of the scene that holds the dialog (newest, the dialog
    /// type's newest load, is checked too). A scene loaded by someone else is theirs to unload and stays.
    void Begin(const engine::SceneHandle& newest, const engine::SceneObject& dialog, bool pauseTime);
    /// The dialog's close-completion action: unloads the own scene, then lifts the pause.
    std::function<void()> CloseAction();
    /// The end of a dialog's Start: closing it will unload the scene (CloseAction), and it opens.
    void Open(MyLib::UI::AnimationDialog& dialog);
    /// A dialog destroyed without closing (its scene replaced) lifts the pause at once.
    void OnDestroy();

private:
    engine::SceneHandle own_;
    // Shared with the unload's completion, which runs after the dialog is gone.
    std::shared_ptr<bool> pauseHeld_;
    bool unloading_ = false;
};

}  // namespace Project::Common
