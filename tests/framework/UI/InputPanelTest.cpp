#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/InputPanel.h"

using namespace engine;
using MyLib::UI::InputPanel;

namespace {

// The panel covers the lower half of a 540 x 960 screen; a button image sits inside it around (270, 240).
class InputPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* panelObject = MakeRect("Panel", canvas, {0, 0}, {1, 0.5f}, {0, 0});
        panel = panelObject->AddComponent<InputPanel>();
        auto* button = MakeRect("Button", canvas, {0.5f, 0.25f}, {0.5f, 0.25f}, {100, 100});
        button->AddComponent<Image>()->RaycastTarget(true);
        panel->Init(events, nullptr);
        panel->OnInputDown = [this](const Vector2& p) { Note("down", p); };
        panel->OnInputDrag = [this](const Vector2& p) { Note("drag", p); };
        panel->OnInputUp = [this](const Vector2& p) { Note("up", p); };
        Frame();
    }

    static SceneObject* MakeRect(const char* name, SceneObject* parent, Vector2 min, Vector2 max, Vector2 size) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->AnchorMin(min);
        rt->AnchorMax(max);
        rt->SizeDelta(size);
        return o;
    }

    void Note(const char* what, const Vector2& p) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
    void Frame() {
        test.RunFrame();
        panel->UpdateTouch();
    }
    void Press(Vector2 p) {
        InputSystem::Current().PointerDown(p);
        Frame();
    }
    void Move(Vector2 p) {
        InputSystem::Current().PointerMove(p);
        Frame();
    }
    void Release(Vector2 p) {
        InputSystem::Current().PointerUp(p);
        Frame();
    }

    engine::testing::TestEngine test;
    EventSystem* events = nullptr;
    InputPanel* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputPanelTest, PressAndReleaseInConsecutiveFrames_ReportDownThenUpAtThePress) {
    Press({100, 100});
    EXPECT_TRUE(panel->IsDown());
    Release({100, 100});
    EXPECT_FALSE(panel->IsDown());
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "up 100,100"}));
}

TEST_F(InputPanelTest, HoldingReportsADragEveryFrame_WithTheMovement) {
    Press({100, 100});
    Move({110, 105});
    EXPECT_EQ(panel->MoveValue(), Vector2(10, 5));
    Frame();
    EXPECT_EQ(panel->MoveValue(), Vector2(0, 0)) << "a frame without movement still drags";
    EXPECT_EQ(panel->StartTouchPosition(), Vector2(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 110,105", "drag 110,105"}));
}

TEST_F(InputPanelTest, OverAButton_NothingIsReported_AndDragsResumeBackOnThePanel) {
    Press({100, 100});
    Move({270, 240});  // over the button
    EXPECT_TRUE(panel->IsDown()) << "a held press stays held over UI";
    Move({120, 100});
    Release({120, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 120,100", "up 120,100"}));
}

TEST_F(InputPanelTest, APressThatSlidesInFromOutsideNeverBecomesAPress) {
    Press({100, 700});
    Move({100, 100});
    Move({110, 100});
    Release({110, 100});
    EXPECT_TRUE(log.empty());
    Press({110, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down 110,100"}));
}

TEST_F(InputPanelTest, LeavingOrHidingDuringADrag_ReportsUpAtTheLastInsidePosition) {
    Press({100, 100});
    Move({100, 300});
    Move({100, 700});  // left the rectangle
    EXPECT_FALSE(panel->IsDown());
    Release({100, 700});

    Press({50, 50});
    panel->SetEnable(false);
    Move({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 100,300", "up 100,300", "down 50,50", "up 50,50"}));
}

TEST_F(InputPanelTest, TheRectanglesEdgesCountAsInside) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{540, 480}, true}, Case{{540, 0}, true}, Case{{540.5f, 10}, false},
                          Case{{10, 480.5f}, false}}) {
        log.clear();
        Press(c.point);
        Release(c.point);
        EXPECT_EQ(!log.empty(), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(InputPanelTest, UnsetCallbacksAreSkipped) {
    panel->OnInputDown = nullptr;
    panel->OnInputUp = nullptr;
    Press({100, 100});
    Release({100, 100});
    EXPECT_FALSE(panel->IsDown());
}

}  // namespace
