/*
 * Drives the gauges through Initialize, UpdateGauge and GaugeAnimation and reads the result back
 * from the bar's size or the image's fill amount. GaugeX and GaugeY scale one axis of a
 * RectTransform, and GaugeImage sets an Image's fill. The first Initialize captures the bar's full
 * size and position, and later updates are computed from those captured values, so a test must
 * size and place its bar before that call. The stored percentage stays raw, while what is shown is
 * clamped to 0 to 1.
 */
#include "components/Utilities/GaugeImage.h"
#include "components/Utilities/GaugeX.h"
#include "components/Utilities/GaugeY.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The canvas is created in the constructor body, which runs after the members are initialised, so
// the engine already exists by then.
class GaugeTest : public ::testing::Test {
protected:
    GaugeTest() {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    RectTransform* MakeBar(Vector2 size, Vector3 position) {
        SceneObject* o = SceneObject::Create("Bar");
        o->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SizeDelta(size);
        rt->LocalPosition(position);
        return rt;
    }

    // The gauge component sits on the bar's own object, so deactivating the bar also deactivates
    // the gauge. The link to the bar is set only after the component has been added, so it must be
    // in place before the first Initialize.
    template <class G>
    G* MakeGauge(RectTransform* bar) {
        auto* g = bar->GetSceneObject()->AddComponent<G>();
        g->gauge.Reset(bar);
        return g;
    }

    engine::testing::TestEngine test{0.1f};
    SceneObject* canvas = nullptr;
};

TEST_F(GaugeTest, InitializeScalesTheGaugedAxisByTheClampedFraction) {
    struct Case {
        float p;
        float size;
    };
    // On a full size of 200, 0.25 gives 50, 1.5 is cut to 1 and gives 200, and -0.5 is cut to 0.
    // Each case gets new bars, because a gauge keeps the size it captured first.
    const std::vector<Case> cases = {{0.25f, 50}, {1.5f, 200}, {-0.5f, 0}, {1.0f, 200}};
    for (const auto& c : cases) {
        RectTransform* barX = MakeBar({200, 30}, {5, 7, 0});
        auto* gx = MakeGauge<GaugeX>(barX);
        gx->Initialize(c.p);
        EXPECT_FLOAT_EQ(barX->SizeDelta().x, c.size) << c.p;
        EXPECT_FLOAT_EQ(barX->SizeDelta().y, 30) << c.p;
        EXPECT_FLOAT_EQ(gx->Percentage(), c.p) << "stored unclamped";
        EXPECT_FLOAT_EQ(gx->GaugeSize(), 200);

        RectTransform* barY = MakeBar({30, 200}, {5, 7, 0});
        auto* gy = MakeGauge<GaugeY>(barY);
        gy->Initialize(c.p);
        EXPECT_FLOAT_EQ(barY->SizeDelta().y, c.size) << c.p;
        EXPECT_FLOAT_EQ(barY->SizeDelta().x, 30) << c.p;
        EXPECT_FLOAT_EQ(gy->Percentage(), c.p);
    }
}

TEST_F(GaugeTest, SizeAndPositionAreCapturedOnceAndRestoredOnEveryUpdate) {
    RectTransform* bar = MakeBar({200, 30}, {5, 7, 0});
    auto* g = MakeGauge<GaugeX>(bar);
    g->Initialize(1.0f);
    // These changes come after the capture and must be lost: 0.5 of the captured 200 is 100, not
    // half of 400, and the position returns to (5, 7).
    bar->SizeDelta({400, 30});
    bar->LocalPosition({50, 60, 0});
    g->Initialize(0.5f);
    EXPECT_FLOAT_EQ(g->GaugeSize(), 200);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 100);
    EXPECT_FLOAT_EQ(bar->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 7);
}

// Calls Initialize by name with a float argument, as bound content does. A call that reached only
// the base class would leave the size uncaptured and the bar at 200.
TEST_F(GaugeTest, ContentBoundInitializeReachesTheSubclass) {
    RectTransform* bar = MakeBar({200, 30}, {});
    auto* g = MakeGauge<GaugeX>(bar);
    MethodArg arg;
    arg.kind = ArgKind::Float;
    arg.f = 0.5f;
    EXPECT_TRUE(TypeRegistry::Instance().Invoke(*g, "Initialize", arg));
    EXPECT_FLOAT_EQ(g->GaugeSize(), 200) << "the size is captured by the override";
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 100);
}

// Without a captured size there is nothing to scale, so the fraction is stored but the bar keeps
// its size and position.
TEST_F(GaugeTest, AnUpdateBeforeTheFirstInitializeLeavesTheBarAlone) {
    RectTransform* bar = MakeBar({200, 30}, {5, 7, 0});
    auto* g = MakeGauge<GaugeX>(bar);
    g->UpdateGauge(0.5f);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 200);
    EXPECT_FLOAT_EQ(bar->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(g->Percentage(), 0.5f);
}

TEST_F(GaugeTest, AnimationStartsAtOnceRisesEachFrameAndEndsExactlyOnTheTarget) {
    RectTransform* bar = MakeBar({200, 30}, {});
    auto* g = MakeGauge<GaugeX>(bar);
    g->Initialize(0.25f);
    g->GaugeAnimation(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(g->Percentage(), 0.25f);
    std::vector<float> seen;
    // At 0.1 s a frame the 0.5 s animation needs about five frames. The remaining ones check that
    // the value then neither overshoots nor falls back.
    for (int i = 0; i < 8; ++i) {
        test.RunFrame();
        seen.push_back(g->Percentage());
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_GT(seen[0], 0.25f);
    EXPECT_LT(seen[0], 1.0f);
    // Compared exactly, not within a float tolerance, since the animation must finish on the
    // target itself.
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 200);
}

TEST_F(GaugeTest, InitializeStopsARunningAnimation) {
    RectTransform* bar = MakeBar({200, 30}, {});
    auto* g = MakeGauge<GaugeX>(bar);
    g->Initialize(0.0f);
    g->GaugeAnimation(1.0f, 1.0f);
    test.RunFrame();
    g->Initialize(0.1f);
    // 20 frames are 2 s, twice the length of the animation, so one that was still running would
    // have moved the value away from 0.1.
    test.RunFrames(20);
    EXPECT_FLOAT_EQ(g->Percentage(), 0.1f);
}

// No frame is run after the call, so the bar must already be at 0.75 * 200 = 150 when
// GaugeAnimation returns.
TEST_F(GaugeTest, AnInactiveGaugeShowsTheTargetAtOnce) {
    RectTransform* bar = MakeBar({200, 30}, {});
    auto* g = MakeGauge<GaugeX>(bar);
    g->Initialize(0.0f);
    bar->GetSceneObject()->SetActive(false);
    g->GaugeAnimation(0.75f, 1.0f);
    EXPECT_FLOAT_EQ(g->Percentage(), 0.75f);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 150);
}

TEST_F(GaugeTest, ImageGaugeDrawsTheFillAmountAndStoresTheRawFraction) {
    RectTransform* bar = MakeBar({200, 30}, {});
    auto* image = bar->GetSceneObject()->AddComponent<Image>();
    auto* g = bar->GetSceneObject()->AddComponent<GaugeImage>();
    g->gauge.Reset(image);
    g->Initialize(0.4f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    // The arguments are start, target and duration. The start replaces the 0.4 shown so far at
    // once, and the target of 1.3 is kept as the percentage while the fill stops at 1.
    g->GaugeAnimation(0.1f, 1.3f, 0.2f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f) << "from the given start";
    test.RunFrames(5);
    EXPECT_FLOAT_EQ(g->Percentage(), 1.3f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

}  // namespace
