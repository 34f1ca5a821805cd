/*
 * Tests the endless cycle of a scrolling text by following its anchored x frame by frame: in from
 * the right at triple speed, a rest at 0, out to the left at plain speed, a second rest, and back
 * to the right. The second test disables and enables the component midway and expects a fresh
 * start with a single routine at work.
 */
#include "components/UI/AutoScrollText.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A text 100 wide anchored at the left edge of a 300-wide parent; frames of 0.1 s, speed 100.
class AutoScrollTextTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so objects can be created here.
    // AutoScrollText is added last, once the parent and both rectangles have their sizes.
    AutoScrollTextTest() {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* parent = SceneObject::Create("Parent");
        parent->GetTransform().SetParent(&canvas->GetTransform(), false);
        parent->AddComponent<RectTransform>()->SizeDelta({300, 50});
        SceneObject* o = SceneObject::Create("Text");
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        rt = o->AddComponent<RectTransform>();
        // With anchors and pivot on the left edge, x is the gap between the two left edges: 300 is
        // just out of view on the right, -100 just out on the left.
        rt->AnchorMin({0, 0.5f});
        rt->AnchorMax({0, 0.5f});
        rt->Pivot({0, 0.5f});
        rt->SizeDelta({100, 50});
        o->AddComponent<AutoScrollText>();
    }

    float X() const { return rt->AnchoredPosition().x; }

    engine::testing::TestEngine test{0.1f};
    RectTransform* rt = nullptr;
};

TEST_F(AutoScrollTextTest, EntersFastRestsScrollsOutRestsAndStartsAgain) {
    EXPECT_LE(X(), 300.0f);
    // The range leaves room for one step of 3 * 100 * 0.1 = 30 taken at the start.
    EXPECT_GT(X(), 269.0f) << "starts one parent width to the right";
    test.RunFrame();
    EXPECT_GT(X(), 239.0f);
    EXPECT_LT(X(), 271.0f) << "30 a frame, three times the speed";
    ASSERT_TRUE(test.RunUntil([&] { return X() <= 0; }, 15));
    EXPECT_EQ(X(), 0.0f) << "stops exactly at the anchor";
    // 18 frames are 1.8 s, just short of the 2 s rest.
    test.RunFrames(18);
    EXPECT_EQ(X(), 0.0f) << "rests 2 s";
    ASSERT_TRUE(test.RunUntil([&] { return X() < 0; }, 5));
    const float first = X();
    test.RunFrame();
    EXPECT_NEAR(first - X(), 10.0f, 1e-3f) << "out at the plain speed";
    ASSERT_TRUE(test.RunUntil([&] { return X() <= -100.0f; }, 15));
    const float out = X();
    test.RunFrames(3);
    EXPECT_EQ(X(), out) << "rests 0.5 s out of view";
    ASSERT_TRUE(test.RunUntil([&] { return X() > 200.0f; }, 5));
}

TEST_F(AutoScrollTextTest, EveryEnableRestartsFromTheRight) {
    test.RunFrames(5);
    rt->GetSceneObject()->GetComponent<AutoScrollText>()->Enabled(false);
    const float stopped = X();
    test.RunFrames(3);
    EXPECT_EQ(X(), stopped) << "disabled, it stops";
    rt->GetSceneObject()->GetComponent<AutoScrollText>()->Enabled(true);
    EXPECT_GT(X(), 269.0f);
    test.RunFrame();
    EXPECT_NEAR(X(), 240.0f, 30.0f) << "one routine, not two";
    const float a = X();
    test.RunFrame();
    // A routine left over from before the disable would move the text as well, making the step 60.
    EXPECT_NEAR(a - X(), 30.0f, 1e-3f);
}

}  // namespace
