/*
 * Slides a CutInButton out of its resting position and back, with and without a fade, and checks
 * where it ends and which callbacks arrive. Offsets are relative to the resting position, which
 * the button captures once. The fixture reads that position before any slide, and the tests
 * compare against it after advancing the engine.
 */
#include "framework/UI/Button/CutInButton.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::CutInButton;

class CutInButtonTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        object = MakeButtonObject("CutIn", {120, 240});
        button = object->AddComponent<CutInButton>();
        button->Init([] {});
        // The alpha variants fade this group; the plain slides leave it alone.
        button->_fadeCanvasGroup.Reset(object->AddComponent<engine::CanvasGroup>());
        start = object->GetTransform().LocalPosition();
    }

    engine::Vector3 Position() const { return object->GetTransform().LocalPosition(); }

    engine::SceneObject* object = nullptr;
    CutInButton* button = nullptr;
    engine::Vector3 start;
};

TEST_F(CutInButtonTest, CutOutThenCutIn_ReturnsExactlyToTheRestingPosition) {
    int done = 0;
    button->CutOut({300, -50}, 0.3f, engine::Ease::InOutQuad, [&] { ++done; });
    EXPECT_FALSE(button->IsEnabled());
    engine.RunSeconds(0.15f);
    EXPECT_GT(Position().x, start.x);
    EXPECT_LT(Position().x, start.x + 300);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Position().x, start.x + 300);
    EXPECT_FLOAT_EQ(Position().y, start.y - 50);

    button->CutIn(0.3f, engine::Ease::OutBack, [&] { ++done; });
    engine.RunSeconds(0.4f);
    EXPECT_EQ(done, 2);
    // Compared exactly, not as nearly equal floats: the slide must end on the stored position
    // itself, so that repeated slides cannot drift.
    EXPECT_EQ(Position().x, start.x);
    EXPECT_EQ(Position().y, start.y);
    EXPECT_FALSE(button->IsEnabled()) << "every slide leaves the button disabled";
}

TEST_F(CutInButtonTest, AlphaVariants_FadeTheGroupWithTheMove_AndANewSlideStopsTheOld) {
    int outDone = 0;
    button->CutOutAlpha({0, 200}, 0.2f, engine::Ease::Linear, [&] { ++outDone; });
    engine.RunSeconds(0.3f);
    EXPECT_EQ(outDone, 1);
    EXPECT_FLOAT_EQ(button->_fadeCanvasGroup->Alpha(), 0.0f);

    int inDone = 0;
    button->CutInAlpha(0.4f, engine::Ease::Linear, [&] { ++inDone; });
    // After 0.1 of 0.4 s the linear fade is near 0.25. The plain CutOut that follows stops it
    // there, which is why alpha ends strictly between 0 and 1.
    engine.RunSeconds(0.1f);
    button->SetOutPosition({-100, 0});  // a jump between slides does not stop the running one by itself
    button->CutOut({-100, 0}, 0.2f, engine::Ease::Linear);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(inDone, 0) << "the interrupted slide never completes";
    EXPECT_FLOAT_EQ(Position().x, start.x - 100);
    EXPECT_GT(button->_fadeCanvasGroup->Alpha(), 0.0f);
    EXPECT_LT(button->_fadeCanvasGroup->Alpha(), 1.0f);
}

TEST_F(CutInButtonTest, RestingPositionIsCapturedOnce) {
    button->SetOutPosition({50, 0});
    // The button is 50 to the right by now; capturing again would make that the resting position.
    button->InitDefaultPosition();
    EXPECT_FLOAT_EQ(button->DefaultPosition().x, start.x);
    EXPECT_FLOAT_EQ(Position().x, start.x + 50);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
}

}  // namespace
