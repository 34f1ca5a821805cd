/*
 * Exercises small screen and layout components by setting a simulated screen or a small hierarchy,
 * running a few frames and reading back the resulting values. Objects whose settings matter at
 * activation are built inactive, configured and then switched on. Screen size, safe area and time
 * scale are global, so the fixture or the test itself puts them back.
 */
#include "components/UI/CanvasFitter.h"
#include "components/UI/ImageScroller.h"
#include "components/UI/SafeArea.h"
#include "components/UI/ScrollNormalizedPositionInitializer.h"
#include "components/UI/SiblingIndexLastSetter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// The engine member is constructed before the constructor body creates the canvas, and it still
// exists while the destructor body restores the screen.
class ScreenFittingTest : public ::testing::Test {
protected:
    ScreenFittingTest() {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~ScreenFittingTest() override {
        // Screen settings are static and would otherwise carry over into the next test.
        Screen::ResetSafeArea();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // The active flag is applied before any component is added, so with false a caller can add and
    // configure components before activation.
    SceneObject* Rect(const char* name, SceneObject* parent, Vector2 size, bool active = true) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(active);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->AddComponent<RectTransform>()->SizeDelta(size);
        return o;
    }

    engine::testing::TestEngine test{0.1f};
    SceneObject* canvas = nullptr;
};

TEST_F(ScreenFittingTest, ImageScrollerStretchesFromNineBySixteenAndScrollsEachFrame) {
    Screen::SetSize(1080, 2400);
    SceneObject* o = Rect("Back", canvas, {100, 100}, false);
    o->AddComponent<RawImage>()->UvRect(engine::Rect(0, 0, 1, 1));
    auto* scroller = o->AddComponent<ImageScroller>();
    scroller->isStretchWidth = true;
    scroller->speedX = 0.5f;
    scroller->speedY = -1.0f;
    o->SetActive(true);
    test.RunFrames(2);
    const engine::Rect uv = o->GetComponent<RawImage>()->UvRect();
    // The screen ratio is 1080 / 2400 = 0.45 and the reference 9 / 16 = 0.5625, so the visible
    // width becomes 0.45 / 0.5625 = 0.8 of the texture.
    EXPECT_NEAR(uv.width, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(uv.height, 1.0f);
    // Two frames of 0.1 s move x by 0.5 * 0.2 = 0.1 and y by -1 * 0.2 = -0.2. The offset is not
    // wrapped into 0..1, so y stays negative.
    EXPECT_NEAR(uv.x, 0.1f, 1e-5f);
    EXPECT_NEAR(uv.y, -0.2f, 1e-5f);
}

TEST_F(ScreenFittingTest, OnlyTheUnscaledScrollerMovesWhilePaused) {
    SceneObject* a = Rect("Scaled", canvas, {100, 100});
    a->AddComponent<RawImage>();
    a->AddComponent<ImageScroller>()->speedX = 1;
    SceneObject* b = Rect("Unscaled", canvas, {100, 100});
    b->AddComponent<RawImage>();
    b->AddComponent<ImageScrollerUnscaled>()->speedX = 1;
    Time::TimeScale(0);
    test.RunFrames(3);
    // Restored before the checks, which read stored values and no longer depend on time.
    Time::TimeScale(1);
    EXPECT_FLOAT_EQ(a->GetComponent<RawImage>()->UvRect().x, 0.0f);
    // Three frames of 0.1 s at speed 1 on real time.
    EXPECT_NEAR(b->GetComponent<RawImage>()->UvRect().x, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(b->GetComponent<RawImage>()->UvRect().width, 1.0f) << "no stretch unless asked";
}

TEST_F(ScreenFittingTest, SafeAreaSetsTheAnchorsFromTheScreensSafeRectangleAtStart) {
    Screen::SetSize(1080, 2400);
    Screen::SetSafeArea(engine::Rect(0, 120, 1080, 2160));
    SceneObject* o = Rect("Safe", canvas, {0, 0});
    o->AddComponent<SafeArea>();
    // The anchors are checked after the first frame, which gives the component its start.
    test.RunFrame();
    auto* rt = static_cast<RectTransform*>(&o->GetTransform());
    EXPECT_FLOAT_EQ(rt->AnchorMin().x, 0.0f);
    // The anchors are the safe rectangle divided by the screen size: 120 / 2400 = 0.05 at the
    // bottom and (120 + 2160) / 2400 = 0.95 at the top. Horizontally the rectangle spans the full
    // 1080, giving 0 and 1.
    EXPECT_FLOAT_EQ(rt->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().y, 0.95f);
}

TEST_F(ScreenFittingTest, CanvasFitterMatchesWidthOnlyOnNarrowScreens) {
    struct Case {
        int w, h;
        float match;
    };
    // 1080 / 1920 is 0.5625 and keeps the configured 0.7. 1080 / 2340 and 1242 / 2688 are both
    // about 0.46, narrower than that, and switch to 0, which matches the width alone.
    for (const Case c : {Case{1080, 1920, 0.7f}, Case{1080, 2340, 0.0f}, Case{1242, 2688, 0.0f}}) {
        Screen::SetSize(c.w, c.h);
        SceneObject* o = Rect("Fit", canvas, {0, 0}, false);
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->MatchWidthOrHeight(0.7f);
        o->AddComponent<CanvasFitter>()->canvasScaler.Reset(scaler);
        // The scaler reference is set before this, because the fitter acts on activation: the
        // result is read without running a frame.
        o->SetActive(true);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenFittingTest, ScrollStartPositionCountsOnlyActiveChildrenAndStaysWithinTheView) {
    struct Case {
        bool horizontal;
        int active;
        int inactive;
        int firstIndex;
        // Real results lie in 0..1, which leaves negative values free to mark the case that must
        // not be touched.
        float expected;  // negative: left alone
    };
    // Four active items and index 1 give (1 + 1) / (4 - 1) = 2/3; counting the inactive one as
    // well would give 2/4. The vertical position runs the other way, 1 - 2/3 = 1/3. With a single
    // active item the divisor would be 0, so the position is kept and one warning is logged.
    for (const Case c : {Case{true, 4, 1, 1, 2.0f / 3.0f}, Case{false, 4, 1, 1, 1.0f / 3.0f}, Case{true, 1, 3, 1, -1},
                         // (index + 1) / (count - 1) passes 1 for the last item and past the end, and 0 before
                         // the start: held at the end.
                         Case{true, 3, 0, 2, 1.0f}, Case{false, 3, 0, 2, 0.0f}, Case{true, 3, 0, 7, 1.0f},
                         Case{true, 3, 0, -4, 0.0f}, Case{false, 3, 0, -4, 1.0f}}) {
        SceneObject* view = Rect("View", canvas, {100, 100}, false);
        // Content of 400 in a view of 100 leaves 300 to scroll, so a normalized position can be
        // set and read back.
        auto* content = static_cast<RectTransform*>(&Rect("Content", view, {400, 400})->GetTransform());
        for (int i = 0; i < c.active + c.inactive; ++i) Rect("Item", content->GetSceneObject(), {10, 10}, i < c.active);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->Content(content);
        auto* init = view->AddComponent<ScrollNormalizedPositionInitializer>();
        init->initializeHorizontal = c.horizontal;
        init->initializeVertical = !c.horizontal;
        init->firstIndex = c.firstIndex;
        view->SetActive(true);
        // Both axes start from a value that no case expects as a result, so an untouched position
        // is recognisable. The initializer runs in the frame below and overwrites it.
        scroll->HorizontalNormalizedPosition(0.25f);
        scroll->VerticalNormalizedPosition(0.25f);
        // Drops anything logged during setup or by earlier cases, so the count below covers this
        // frame alone.
        test.Logs().Clear();
        test.RunFrame();
        const float got = c.horizontal ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
        if (c.expected < 0) {
            EXPECT_NEAR(got, 0.25f, 1e-4f);
            EXPECT_EQ(test.Logs().Count(LogLevel::Warning), 1);
        } else {
            EXPECT_NEAR(got, c.expected, 1e-4f) << c.active << " active, index " << c.firstIndex;
        }
    }
}

TEST_F(ScreenFittingTest, SiblingIndexLastSetterMovesItsObjectLast) {
    SceneObject* parent = Rect("Parent", canvas, {0, 0});
    SceneObject* first = Rect("First", parent, {0, 0});
    Rect("Second", parent, {0, 0});
    Rect("Third", parent, {0, 0});
    first->AddComponent<SiblingIndexLastSetter>();
    test.RunFrame();
    // Index 2 is the last place among three siblings.
    EXPECT_EQ(parent->GetTransform().GetChild(2), &first->GetTransform());
}

}  // namespace
