#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/Content.h"

namespace engine {
class EventSystem;
class SceneObject;
}  // namespace engine

namespace Project::Common {

/// The additive scene a game dialog lives in: loading it, unloading it after the dialog closed and, for the
/// dialogs that stop time, holding the pause until the scene is gone.
class GameDialogScene {
public:
    static constexpr int LoadPriority = 100;

    /// Disables the event system and loads the scene additively. A failed load gives the event system back,
    /// so the game does not stay without input.
    static engine::SceneHandle Load(const std::string& address, engine::EventSystem* eventSystem);
    /// The shared button click of the dialogs, through the director's sound front when there is one.
    static void PlayClick(bool isVibration);

    GameDialogScene() = default;
    GameDialogScene(const GameDialogScene&) = delete;
    GameDialogScene& operator=(const GameDialogScene&) = delete;
    ~GameDialogScene();

    /// Called when the dialog starts: claims the load of the scene that holds the dialog (newest, the dialog
    /// type's newest load, is checked too). A scene loaded by someone else is theirs to unload and stays.
    void Begin(const engine::SceneHandle& newest, const engine::SceneObject& dialog, bool pauseTime);
    /// The dialog's close-completion action: unloads the own scene, then lifts the pause.
    std::function<void()> CloseAction();
    /// A dialog destroyed without closing (its scene replaced) lifts the pause at once.
    void OnDestroy();

    const engine::SceneHandle& OwnLoad() const { return own_; }

private:
    engine::SceneHandle own_;
    // Shared with the unload's completion, which runs after the dialog is gone.
    std::shared_ptr<bool> pauseHeld_;
    bool unloading_ = false;
};

}  // namespace Project::Common
