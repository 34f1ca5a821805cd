/*
 * Drives simulated pointer input through the event system and checks which UI object receives
 * which event. A gesture is a run of presses, moves and releases with one engine frame per step.
 * Results are read from the click counter, which the button's listener raises, or from a Recorder
 * added to an object, which keeps events in order of arrival. SetUp lays a full-screen background
 * under a 200 x 100 button, so a point off the button still hits something unless a test turns
 * that off. Clicks add up within a test, so expected counts depend on the gestures before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace engine::uitest {
namespace {

/// Writes down every pointer event it gets, with the data that matters.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

    std::vector<std::string> events;
    // Runs index for index with events, so data[4] belongs to events[4]. Each entry is a copy and
    // keeps the values of its own moment when later events change the original.
    std::vector<PointerEventData> data;

private:
    void Note(const char* what, const PointerEventData& e) {
        events.emplace_back(what);
        data.push_back(e);
    }
};

class EventSystemTest : public UiFixture {
protected:
    // The base set-up has to run first, because it creates the canvas that both images are
    // parented to. The closing frame lets the engine process the new objects before a test sends
    // input.
    void SetUp() override {
        UiFixture::SetUp();
        // Anchors from 0 to 1 with a zero size fill the whole canvas. Being created before the
        // button, it lies under it.
        background_ = MakeImage("Background", canvasObject_, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        buttonImage_ =
            MakeImage("Button", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        button_ = buttonImage_->GetSceneObject()->AddComponent<Button>();
        button_->OnClick().AddListener([this] { ++clicks_; });
        engine_.RunFrame();
    }

    // The centre of the 540 x 960 screen. The button spans x 170 to 370 and y 430 to 530, so the
    // other point, at y 700, is over the background alone.
    static constexpr Vector2 kOnButton{270, 480};
    static constexpr Vector2 kOffButton{270, 700};

    Image* background_ = nullptr;
    Image* buttonImage_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheButton_Clicks) {
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 1);
    // This is (365, 525), five units inside the button's right and top edges.
    Tap(kOnButton + Vector2(95, 45));
    EXPECT_EQ(clicks_, 2) << "near the corner is still on it";
}

// A click needs both the press and the release on the button. The first gesture has only its press
// there, the second only its release.
TEST_F(EventSystemTest, PressDragOffAndRelease_DoesNotClick_NorDoesAPressThatStartedElsewhere) {
    Press(kOnButton);
    Move(kOffButton);
    Release(kOffButton);
    EXPECT_EQ(clicks_, 0);
    Press(kOffButton);
    Move(kOnButton);
    Release(kOnButton);
    EXPECT_EQ(clicks_, 0);
}

// The switches are turned off one at a time and back on before the next, so each missing click has
// a single cause. The last tap, with everything on, shows that taps do count once nothing blocks
// them.
TEST_F(EventSystemTest, DisabledEventSystemOrNonInteractableButton_DoesNothing) {
    events_->Enabled(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 0) << "disabled event system";
    EXPECT_EQ(EventSystem::Current(), nullptr);
    events_->Enabled(true);
    button_->Interactable(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 0) << "non-interactable button";
    button_->Interactable(true);
    auto* group = canvasObject_->AddComponent<CanvasGroup>();
    group->Interactable(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 0) << "inside a non-interactable group";
    group->Interactable(true);
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, PressHeldWhileTheSystemIsDisabled_DoesNotClickAfterwards) {
    Press(kOnButton);
    events_->Enabled(false);
    // Makes a frame pass with the pointer held and the system off. Without it no frame would run
    // in the disabled state.
    engine_.RunFrame();
    events_->Enabled(true);
    Release(kOnButton);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(EventSystemTest, PointerOverUi_CountsOnlyRaycastTargets_AndOnlyWhileAPointerIsActive) {
    // The background fills the screen, so it must stop being a target before a point off the
    // button can count as over nothing.
    background_->RaycastTarget(false);
    EXPECT_FALSE(events_->IsPointerOverGameObject()) << "no pointer active";
    Press(kOffButton);
    EXPECT_FALSE(events_->IsPointerOverGameObject()) << "over an image that is not a raycast target";
    Move(kOnButton);
    EXPECT_TRUE(events_->IsPointerOverGameObject()) << "over the button's image";
    Release(kOnButton);
    // Release has already run its frame, and the pointer still counts after it. The extra frame
    // below is what drops it.
    EXPECT_TRUE(events_->IsPointerOverGameObject()) << "released this frame";
    engine_.RunFrame();
    EXPECT_FALSE(events_->IsPointerOverGameObject()) << "nothing held any more";

    background_->RaycastTarget(true);
    Press(kOffButton);
    EXPECT_TRUE(events_->IsPointerOverGameObject()) << "the background is a raycast target now";
    canvasObject_->AddComponent<CanvasGroup>()->BlocksRaycasts(false);
    // No frame runs between adding the group and this check, so the answer has to follow the
    // group's present state.
    EXPECT_FALSE(events_->IsPointerOverGameObject()) << "a group that does not block raycasts hides its graphics";
}

TEST_F(EventSystemTest, RaycastAll_ReturnsHitsTopDown_AcrossCanvasesBySortingOrder) {
    auto* topObject = SceneObject::Create("Top Canvas");
    auto* top = topObject->AddComponent<Canvas>();
    top->SortingOrder(5);
    auto* cover = MakeImage("Cover", topObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    PointerEventData probe;
    probe.position = kOnButton;
    auto hits = events_->RaycastAll(probe);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.Get(), cover->GetSceneObject());
    EXPECT_EQ(hits[1].gameObject.Get(), buttonImage_->GetSceneObject());
    EXPECT_EQ(hits[2].gameObject.Get(), background_->GetSceneObject());
    // Depth grows towards the top within one canvas. The cover's place, on another canvas, comes
    // from the sorting order.
    EXPECT_GT(hits[1].depth, hits[2].depth);

    top->SortingOrder(-5);
    hits = events_->RaycastAll(probe);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].gameObject.Get(), cover->GetSceneObject()) << "a lower sorting order is below";
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, Routing_DeliversEnterDownDragUpAndExit_WithPressPositionAndDelta) {
    auto* rec = buttonImage_->GetSceneObject()->AddComponent<Recorder>();
    Press(kOnButton);
    Move(kOnButton + Vector2(4, 0));   // under the drag threshold
    Move(kOnButton + Vector2(30, 0));  // starts the drag
    Move(kOnButton + Vector2(60, 0));
    Release(kOnButton + Vector2(60, 0));
    // The 4 unit move leaves no entry, the 30 unit one gives both begin and drag, and the 60 unit
    // one a second drag. The click still follows because the pressed object took the drag itself
    // and x 330 is still on the button.
    const std::vector<std::string> expected{"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"};
    EXPECT_EQ(rec->events, expected);
    // Delta counts from the previous move, 60 - 30 = 30, while pressPosition stays where the
    // gesture began.
    const PointerEventData& secondDrag = rec->data[4];
    EXPECT_EQ(secondDrag.pressPosition, kOnButton);
    EXPECT_EQ(secondDrag.position, kOnButton + Vector2(60, 0));
    EXPECT_EQ(secondDrag.delta, Vector2(30, 0));
    EXPECT_TRUE(secondDrag.dragging);
}

TEST_F(EventSystemTest, Release_GoesToThePressedObject_ExitAndEnterFollowThePointer) {
    auto* pressed = buttonImage_->GetSceneObject()->AddComponent<Recorder>();
    auto* other = background_->GetSceneObject()->AddComponent<Recorder>();
    Press(kOnButton);
    Move(kOffButton);
    Release(kOffButton);
    // The recorder also takes drags, so the move off the button dragged it.
    EXPECT_EQ(pressed->events, (std::vector<std::string>{"enter", "down", "exit", "begin", "drag", "up", "end"}));
    // The background gets no up although the release happened over it, since that goes to the
    // pressed object.
    EXPECT_EQ(other->events, (std::vector<std::string>{"enter", "exit"}));
}

// The label covers the button and is hit first, but it has no click handler, so the press climbs
// to its parent.
TEST_F(EventSystemTest, PressOnALabel_BubblesToTheButtonThatHoldsIt) {
    auto* label = MakeImage("Label", buttonImage_->GetSceneObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 1);
    // A drag handler on the button's parent takes the drag, which ends the button's press without a click.
    auto* dragger = canvasObject_->AddComponent<Recorder>();
    Press(kOnButton);
    // At y 520 the pointer is still on the button, whose top is at 530, so leaving it cannot be
    // what prevents the click.
    Move(kOnButton + Vector2(0, 40));
    Release(kOnButton + Vector2(0, 40));
    EXPECT_EQ(clicks_, 1);
    EXPECT_NE(std::find(dragger->events.begin(), dragger->events.end(), "begin"), dragger->events.end());
    (void)label;
}

TEST_F(EventSystemTest, Current_IsTheFirstEnabledSystem) {
    // Created after the fixture's system, so it comes second until that one is disabled.
    auto* second = SceneObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), events_);
    events_->Enabled(false);
    EXPECT_EQ(EventSystem::Current(), second);
    Tap(kOnButton);
    EXPECT_EQ(clicks_, 1) << "the other system routes now";
}

}  // namespace
}  // namespace engine::uitest
