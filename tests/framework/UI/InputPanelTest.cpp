/*
 * Drives an InputPanel with a simulated pointer and checks which down, drag and up callbacks it
 * raises, and at which positions. SetUp builds a canvas, an event system, the panel and a button,
 * then sends the three callbacks into one text log, so a test compares both the order and the
 * coordinates of events. Each pointer step runs one engine frame and then polls the panel, so an
 * expectation after a step sees that frame's result.
 */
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
#include "tests/framework/UI/PanelPointer.h"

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
        // With a zero size delta the rectangle is exactly the area between its anchors: x from 0
        // to 540 and y from 0 to 0.5 * 960 = 480.
        auto* panelObject = MakeRect("Panel", canvas, {0, 0}, {1, 0.5f}, {0, 0});
        panel = panelObject->AddComponent<InputPanel>();
        // This has to come before the first Frame(), which skips the polling while no panel is
        // set.
        pointer.Use(panel);
        // Both anchors are the same point, so the size comes from the size delta alone.
        auto* button = MakeRect("Button", canvas, {0.5f, 0.25f}, {0.5f, 0.25f}, {100, 100});
        button->AddComponent<Image>()->RaycastTarget(true);
        panel->Init(events, nullptr);
        panel->OnInputDown = [this](const Vector2& p) { Note("down", p); };
        panel->OnInputDrag = [this](const Vector2& p) { Note("drag", p); };
        panel->OnInputUp = [this](const Vector2& p) { Note("up", p); };
        pointer.Frame();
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

    // The casts drop fractions, so 540.5 would be logged as 540; tests that compare log text use
    // whole coordinates.
    void Note(const char* what, const Vector2& p) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }

    // Must stay declared before pointer, whose initializer binds a reference to it; members are
    // constructed in declaration order.
    engine::testing::TestEngine test;
    EventSystem* events = nullptr;
    InputPanel* panel = nullptr;
    testsupport::PanelPointer pointer{test};
    std::vector<std::string> log;
};

TEST_F(InputPanelTest, PressAndReleaseInConsecutiveFrames_ReportDownThenUpAtThePress) {
    pointer.Press({100, 100});
    EXPECT_TRUE(panel->IsDown());
    pointer.Release({100, 100});
    EXPECT_FALSE(panel->IsDown());
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "up 100,100"}));
}

TEST_F(InputPanelTest, HoldingReportsADragEveryFrame_WithTheMovement) {
    pointer.Press({100, 100});
    pointer.Move({110, 105});
    // The movement since the previous poll: (110, 105) - (100, 100) = (10, 5).
    EXPECT_EQ(panel->MoveValue(), Vector2(10, 5));
    pointer.Frame();
    EXPECT_EQ(panel->MoveValue(), Vector2(0, 0)) << "a frame without movement still drags";
    EXPECT_EQ(panel->StartTouchPosition(), Vector2(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 110,105", "drag 110,105"}));
}

TEST_F(InputPanelTest, OverAButton_NothingIsReported_AndDragsResumeBackOnThePanel) {
    pointer.Press({100, 100});
    pointer.Move({270, 240});  // over the button
    EXPECT_TRUE(panel->IsDown()) << "a held press stays held over UI";
    pointer.Move({120, 100});
    pointer.Release({120, 100});
    // The step to (270, 240) leaves no entry, neither a drag nor an up, so the next drag follows
    // the down directly.
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 120,100", "up 120,100"}));
}

TEST_F(InputPanelTest, APressThatSlidesInFromOutsideNeverBecomesAPress) {
    // y = 700 lies above the panel's top edge at 480.
    pointer.Press({100, 700});
    pointer.Move({100, 100});
    pointer.Move({110, 100});
    pointer.Release({110, 100});
    EXPECT_TRUE(log.empty());
    // A new press at the very point where the slide ended is reported, so the ignored press leaves
    // no state behind.
    pointer.Press({110, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down 110,100"}));
}

TEST_F(InputPanelTest, LeavingOrHidingDuringADrag_ReportsUpAtTheLastInsidePosition) {
    pointer.Press({100, 100});
    pointer.Move({100, 300});
    pointer.Move({100, 700});  // left the rectangle
    EXPECT_FALSE(panel->IsDown());
    // The up was already reported on leaving, so this release must add no second one.
    pointer.Release({100, 700});

    pointer.Press({50, 50});
    panel->SetEnable(false);
    // Disabling ends the press at (50, 50); this later position must appear nowhere in the log.
    pointer.Move({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "drag 100,300", "up 100,300", "down 50,50", "up 50,50"}));
}

TEST_F(InputPanelTest, TheRectanglesEdgesCountAsInside) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{540, 480}, true}, Case{{540, 0}, true}, Case{{540.5f, 10}, false},
                          Case{{10, 480.5f}, false}}) {
        // Each case is judged by whether anything was logged, so entries of the case before must
        // go.
        log.clear();
        pointer.Press(c.point);
        pointer.Release(c.point);
        EXPECT_EQ(!log.empty(), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(InputPanelTest, UnsetCallbacksAreSkipped) {
    panel->OnInputDown = nullptr;
    panel->OnInputUp = nullptr;
    pointer.Press({100, 100});
    pointer.Release({100, 100});
    EXPECT_FALSE(panel->IsDown());
}

}  // namespace
