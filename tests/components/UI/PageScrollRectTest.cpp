/*
 * Drives a paged scroll view through drags, page changes, button presses and pointer downs, and
 * checks where the content ends up and which page events come out. Build wires a fresh view, SetX
 * and Release imitate the end of a drag, and the engine is then stepped frame by frame while the
 * page moves. The tests keep apart the page aimed at, which changes at once, and the page arrived
 * at, which changes with the event when the move ends.
 */
#include "components/UI/PageScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

/// A 500-wide view over three pages of 480 with a spacing of 20, frames of 0.1 s.
class PageScrollRectTest : public ::testing::Test {
protected:
    // Adding the RectTransform here is what makes the static_cast of GetTransform() in Build
    // valid.
    SceneObject* Rect(const char* name, SceneObject* parent, Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->AddComponent<RectTransform>()->SizeDelta(size);
        return o;
    }

    // May be called repeatedly in one test: the pointers then refer to the newest view, while
    // events keeps what was recorded before. Cell width plus spacing gives the page step, 480 + 20
    // = 500, so page n rests at x = -500 * n.
    void Build(int pages, bool withButtons, float cellWidth = 480, float spacing = 20) {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* view = Rect("View", canvas, {500, 300});
        // The view stays inactive until content, buttons and listener are in place, so activation
        // already finds them. The button test relies on this when it expects Prev to be hidden
        // before a frame has run.
        view->SetActive(false);
        content = static_cast<RectTransform*>(&Rect("Content", view, {1500, 300})->GetTransform());
        auto* grid = content->GetSceneObject()->AddComponent<GridLayoutGroup>();
        grid->CellSize({cellWidth, 300});
        grid->Spacing({spacing, 0});
        for (int i = 0; i < pages; ++i) Rect("Page", content->GetSceneObject(), {480, 300});
        scroll = view->AddComponent<PageScrollRect>();
        scroll->Content(content);
        // Without bounds or inertia the scroll view does not move the content by itself, so a
        // position such as x = 300 stays put until the paging logic acts on it.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->Inertia(false);
        if (withButtons) {
            prev = Rect("Prev", canvas, {50, 50})->AddComponent<Button>();
            next = Rect("Next", canvas, {50, 50})->AddComponent<Button>();
            scroll->prevButton.Reset(prev);
            scroll->nextButton.Reset(next);
        }
        scroll->OnPageChanged().AddListener([this](int page) { events.push_back(page); });
        view->SetActive(true);
    }

    float X() const { return content->AnchoredPosition().x; }
    void SetX(float x) { content->AnchoredPosition({x, content->AnchoredPosition().y}); }

    // Calls the handler directly with the last finger movement; the content does not follow
    // deltaX, so tests place it with SetX first.
    void Release(float deltaX) {
        PointerEventData e;
        e.delta = {deltaX, 0};
        scroll->OnEndDrag(e);
    }

    engine::testing::TestEngine test{0.1f};
    RectTransform* content = nullptr;
    PageScrollRect* scroll = nullptr;
    // Both stay null unless Build was asked for buttons.
    Button* prev = nullptr;
    Button* next = nullptr;
    std::vector<int> events;
};

TEST_F(PageScrollRectTest, AReleaseSnapsToTheNearestPageWithHalvesToEven) {
    struct Case {
        float x;
        int page;
    };
    // The page is -x / 500, rounded with halves to even and clamped to 0..3: -750 gives 1.5 and so
    // 2, -1250 gives 2.5 and also 2, -250 gives 0.5 and so 0, and 300 gives -0.6, which is held at
    // 0.
    for (const Case c : {Case{-760, 2}, Case{-750, 2}, Case{-1250, 2}, Case{-250, 0}, Case{-740, 1}, Case{300, 0}}) {
        Build(4, false);
        SetX(c.x);
        // A movement of 1 is too small to count as a flick, so position alone decides, even where
        // the nearest page is the starting page 0.
        Release(1.0f);
        EXPECT_EQ(scroll->PageIndex(), c.page) << c.x;
        EXPECT_TRUE(test.RunUntil([&] { return X() == -500.0f * c.page; }, 20)) << c.x;
    }
}

TEST_F(PageScrollRectTest, AFlickOnTheSamePageTurnsOnePageAgainstTheFinger) {
    struct Case {
        float delta;
        int page;
    };
    // A flick needs a movement of at least 5 in either direction: 5 turns the page and 4 does not.
    // A positive delta leads to the lower page, a negative one to the higher.
    for (const Case c : {Case{6, 0}, Case{4, 1}, Case{5, 0}, Case{-6, 2}, Case{-4, 1}, Case{0, 1}}) {
        Build(3, false);
        scroll->ImmediateChangePage(1);
        // -520 / 500 rounds to page 1, the page already current. That is the condition under which
        // the flick is considered at all.
        SetX(-520);
        Release(c.delta);
        EXPECT_EQ(scroll->PageIndex(), c.page) << c.delta;
    }
}

TEST_F(PageScrollRectTest, ChangePageClampsAndTakesDurationPerPageOnRealTime) {
    Build(3, false);
    // With game time frozen, the move can finish only if it runs on real time.
    Time::TimeScale(0);
    scroll->ChangePage(5);
    EXPECT_EQ(scroll->PageIndex(), 2);
    // Two pages take 0.4 s, so this is half the time. A linear move would stand at -500 here; the
    // ease-in has covered less, hence the greater x.
    test.RunFrames(2);
    EXPECT_GT(X(), -1000.0f * 0.5f) << "an ease-in: slower than linear at first";
    test.RunFrame();
    EXPECT_TRUE(events.empty());
    test.RunFrame();
    EXPECT_EQ(X(), -1000.0f);
    EXPECT_EQ(events, std::vector<int>{2}) << "arrived after 0.4 s";
    EXPECT_EQ(scroll->ArrivedPageIndex(), 2);
    // The time scale is global. The expectations above are non-fatal, so this reset is reached
    // even when one of them fails.
    Time::TimeScale(1);

    // Page 2 is already shown and adds no event; -3 is clamped to 0 and adds the single 0 expected
    // below.
    scroll->ChangePage(2);
    scroll->ChangePage(-3);
    test.RunFrames(10);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(events, (std::vector<int>{2, 0}));
}

TEST_F(PageScrollRectTest, NoEventForTheImmediateJumpOrForThePageAlreadyShown) {
    Build(3, true);
    scroll->ImmediateChangePage(1);
    EXPECT_EQ(X(), -500.0f);
    scroll->ChangePage(1);
    test.RunFrames(5);
    EXPECT_TRUE(events.empty());
    // Page 1 of 0..2 has a neighbour on both sides, so the immediate jump must have shown Prev,
    // which is hidden on page 0.
    EXPECT_TRUE(prev->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(next->GetSceneObject()->ActiveSelf());
}

TEST_F(PageScrollRectTest, ButtonsCountFromTheArrivedPageAndHideAtTheEnds) {
    Build(3, true);
    EXPECT_FALSE(prev->GetSceneObject()->ActiveSelf()) << "hidden at first";
    EXPECT_TRUE(next->GetSceneObject()->ActiveSelf());
    next->Press();
    test.RunFrame();
    // After 0.1 s of a 0.2 s move the arrived page is still 0, so this press again computes 0 + 1.
    // Counting from the target page would skip to page 2.
    next->Press();
    EXPECT_EQ(scroll->PageIndex(), 1) << "a second click during the move aims at the same page";
    test.RunFrames(5);
    EXPECT_EQ(events, std::vector<int>{1});
    EXPECT_TRUE(prev->GetSceneObject()->ActiveSelf());
    next->Press();
    test.RunFrames(5);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_FALSE(next->GetSceneObject()->ActiveSelf());
    prev->Press();
    test.RunFrames(5);
    EXPECT_EQ(X(), -500.0f);
}

TEST_F(PageScrollRectTest, APointerDownStopsTheMoveWhereItIs) {
    Build(3, false);
    scroll->ChangePage(2);
    test.RunFrames(2);
    const float at = X();
    PointerEventData e;
    scroll->OnPointerDown(e);
    // The whole move would need 0.4 s; one more second shows that it was cancelled and not just
    // delayed, so neither the event nor the arrived page follows.
    test.RunFrames(10);
    EXPECT_EQ(X(), at);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scroll->ArrivedPageIndex(), 0);
}

TEST_F(PageScrollRectTest, PagesOfNoWidthNeitherSnapNorDivideByZero) {
    Build(3, false, 0, 0);
    // Fatal on purpose: the rest of the test means nothing if the page step is not 0.
    ASSERT_EQ(scroll->PageWidth(), 0.0f);
    SetX(-300);
    // With pages of normal width a movement of -10 would be a flick to the next page.
    Release(-10.0f);
    test.RunFrames(3);
    EXPECT_EQ(X(), -300.0f) << "a release leaves the content where it is";
    EXPECT_EQ(scroll->PageIndex(), 0);
    EXPECT_TRUE(events.empty());

    // Every page sits at 0: a change goes there at once and arrives.
    scroll->ChangePage(2);
    test.RunFrame();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(events, std::vector<int>{2});
}

}  // namespace
