#pragma once

#include <functional>
#include <vector>

#include "framework/UI/Dialog/AnimationDialog.h"

namespace engine {
class Button;
}

namespace MyLib::UI {

class AnimationButton;

/// A dialog with a full-screen "outside" button that closes it and a row of animated buttons, one callback
/// each.
class AnimationButtonDialog : public AnimationDialog {
    ENGINE_TYPE_NAME("MyLib.UI.AnimationButtonDialog")

public:
    using AnimationDialog::Init;
    /// onClickButtons holds one callback per entry of _buttons, in order; another count is refused with
    /// std::invalid_argument before anything changes. Each button runs its callback, then the common click
    /// action.
    void Init(engine::EventSystem* eventSystem, std::function<void()> onClickOutsideClose,
              const std::vector<std::function<void()>>& onClickButtons);

    engine::Ptr<engine::Button> _outsideCloseButton;
    std::vector<engine::Ptr<AnimationButton>> _buttons;
};

}  // namespace MyLib::UI
