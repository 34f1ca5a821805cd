#pragma once

#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/testing/TestEngine.h"
#include "framework/UI/InputPanel.h"

namespace testsupport {

/// Presses, drags and releases the pointer one frame at a time, polling the input panel after every frame as
/// the game does.
class PanelPointer {
public:
    explicit PanelPointer(engine::testing::TestEngine& test) : test_(test) {}

    void Use(MyLib::UI::InputPanel* panel) { panel_ = panel; }

    void Frame() {
        test_.RunFrame();
        if (panel_) panel_->UpdateTouch();
    }
    void Press(engine::Vector2 p) {
        engine::InputSystem::Current().PointerDown(p);
        Frame();
    }
    void Move(engine::Vector2 p) {
        engine::InputSystem::Current().PointerMove(p);
        Frame();
    }
    void Release(engine::Vector2 p) {
        engine::InputSystem::Current().PointerUp(p);
        Frame();
    }

private:
    engine::testing::TestEngine& test_;
    MyLib::UI::InputPanel* panel_ = nullptr;
};

}  // namespace testsupport
