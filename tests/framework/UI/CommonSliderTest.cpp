/*
 * Checks that CommonSlider reports a value when the pointer lifts, and only if the value changed
 * since the last report or Init. The fixture puts it beside an engine Slider on one object and
 * collects the reports in a list, fed by direct value changes or by simulated touches.
 */
#include "framework/UI/CommonSlider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::CommonSlider;
using ::testing::ElementsAre;

class CommonSliderTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        auto* o = MakeRect("Volume", {270, 480});
        o->AddComponent<engine::Image>();
        slider = o->AddComponent<engine::Slider>();
        common = o->AddComponent<CommonSlider>();
        common->Init(0.5f, [this](float v) { reports.push_back(v); });
    }

    engine::Slider* slider = nullptr;
    CommonSlider* common = nullptr;
    std::vector<float> reports;
    engine::PointerEventData event;
};

// Setting 0.6 and then 0.8 gives a single report of 0.8 at the first lift; the second lift finds
// no change and adds nothing.
TEST_F(CommonSliderTest, DragAndLift_ReportsOnceWithTheLastValue_TapWithoutChangeReportsNothing) {
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    slider->Value(0.6f);
    slider->Value(0.8f);
    common->OnPointerUp(event);
    common->OnPointerUp(event);
    EXPECT_THAT(reports, ElementsAre(0.8f));
}

TEST_F(CommonSliderTest, ThroughTheEventSystem_APressThatMovesReports_ATapOnTheSameSpotDoesNot) {
    Press({250, 480});  // pressing sets the value under the finger: a change
    Move({300, 480});
    Release({300, 480});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], slider->Value());
    // The value already matches this spot after the drag, so the press changes nothing.
    Tap({300, 480});
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CommonSliderTest, SecondInit_IsNotMistakenForAChange) {
    // Init moves the slider from 0.5 to 0.1, which must not count as the user's change. The minus
    // sign shows that the new callback has replaced the old one.
    common->Init(0.1f, [this](float v) { reports.push_back(-v); });
    common->OnPointerUp(event);
    EXPECT_TRUE(reports.empty());
    slider->Value(0.3f);
    common->OnPointerUp(event);
    EXPECT_THAT(reports, ElementsAre(-0.3f));
}

}  // namespace
