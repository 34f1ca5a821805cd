/*
 * Connects a dialog's buttons to the caller's callbacks on top of the base dialog's set-up. Init
 * checks the number of callbacks first, then lets the base hide the dialog, then wires the outside
 * button and the row. Clicking outside only runs the supplied callback; closing the dialog is up
 * to that callback.
 */
#include "framework/UI/Dialog/AnimationButtonDialog.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/UI/Button/AnimationButton.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<AnimationButtonDialog, AnimationDialog>("MyLib.UI.AnimationButtonDialog")
                             .Field("_outsideCloseButton", &AnimationButtonDialog::_outsideCloseButton)
                             .Field("_buttons", &AnimationButtonDialog::_buttons)
                             .Done();

}  // namespace

void AnimationButtonDialog::Init(engine::EventSystem* eventSystem, std::function<void()> onClickOutsideClose,
                                 const std::vector<std::function<void()>>& onClickButtons) {
    // Checked ahead of the base Init, so a refused call leaves the dialog visible or hidden as it
    // was.
    if (onClickButtons.size() != _buttons.size()) {
        throw std::invalid_argument("AnimationButtonDialog '" + GetSceneObject()->Name() +
                                    "': " + std::to_string(onClickButtons.size()) + " button callbacks for " +
                                    std::to_string(_buttons.size()) + " buttons");
    }
    AnimationDialog::Init(eventSystem);
    if (_outsideCloseButton && onClickOutsideClose)
        _outsideCloseButton->OnClick().AddListener(std::move(onClickOutsideClose));
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) {
            engine::Log::Warning("AnimationButtonDialog '" + GetSceneObject()->Name() + "': button " +
                                 std::to_string(i) + " is missing");
            // A missing button still uses up its index, so the rest keep their own callbacks: with
            // button 1 of three missing, buttons 0 and 2 get callbacks 0 and 2.
            continue;
        }
        _buttons[i]->Init(onClickButtons[i], false);
    }
}

}  // namespace MyLib::UI
