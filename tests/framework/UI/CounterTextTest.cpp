/*
 * Checks that CounterText clamps its number to a range, shows it in a label and can count towards
 * it over time. A subclass records the numbers passed to SetText, so the tests see the steps of a
 * count as well as its end. Value takes the target at once, while the label follows as the engine
 * advances.
 */
#include "framework/UI/CounterText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::CounterText;
using ::testing::ElementsAre;

/// Records every number it is asked to show.
class RecordingCounterText : public CounterText {
public:
    void SetText(int value) override {
        shown.push_back(value);
        // The base call is still needed, since the tests also read the label.
        CounterText::SetText(value);
    }
    std::vector<int> shown;
};

class CounterTextTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        auto* o = MakeRect("Count", {270, 480});
        label = o->AddComponent<engine::Text>();
        counter = o->AddComponent<RecordingCounterText>();
        counter->_countText.Reset(label);
        counter->Init(5, 0, 10);
        // Drops whatever Init showed, so the list holds only what the test itself causes.
        counter->shown.clear();
    }

    engine::Text* label = nullptr;
    RecordingCounterText* counter = nullptr;
};

struct SetValueCase {
    int min;
    int max;
    int value;
    const char* text;
};

class CounterTextSetValueTest : public CounterTextTest, public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(CounterTextSetValueTest, ShowsTheClampedValue_AnimeValueKeepsTheArgument) {
    const SetValueCase& c = GetParam();
    counter->Init(0, c.min, c.max);
    counter->SetValue(c.value);
    EXPECT_EQ(label->GetText(), c.text);
    // For 15 in the range 0 to 10, Value and the label give 10 while AnimeValue still gives 15.
    EXPECT_EQ(counter->AnimeValue(), c.value);
    EXPECT_EQ(std::to_string(counter->Value()), c.text);
}

// In the last case min is above max: 3 is below 5, so the result is 5 and the upper bound 1 is not
// applied. std::clamp would be undefined for such bounds.
INSTANTIATE_TEST_SUITE_P(Cases, CounterTextSetValueTest,
                         ::testing::Values(SetValueCase{0, 10, 15, "10"}, SetValueCase{0, 10, -3, "0"},
                                           SetValueCase{0, 10, 7, "7"}, SetValueCase{-20, -5, 0, "-5"},
                                           SetValueCase{5, 1, 3, "5"}));  // lower bound first

TEST_F(CounterTextTest, AddValueWithAnime_CountsUpOverTheDuration_ThenCallsBack) {
    int done = 0;
    counter->AddValueWithAnime(3, 1.0f, [&] { ++done; });
    // The sum 5 + 3 is in place before a single frame has run; only the display lags behind.
    EXPECT_EQ(counter->Value(), 8);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(done, 0);
    engine.RunSeconds(0.55f);
    EXPECT_EQ(done, 1);
    // The same number may be shown on several frames, so repeats in a row are folded into one
    // before comparing the steps.
    std::vector<int> distinct;
    for (int v : counter->shown) {
        if (distinct.empty() || distinct.back() != v) distinct.push_back(v);
    }
    EXPECT_THAT(distinct, ElementsAre(5, 6, 7, 8));
    EXPECT_EQ(counter->AnimeValue(), 8);
    EXPECT_EQ(label->GetText(), "8");
}

TEST_F(CounterTextTest, AddValueWithAnime_IsClamped_AndANewCountStopsTheOldOne) {
    int first = 0;
    counter->AddValueWithAnime(100, 1.0f, [&] { ++first; });
    engine.RunSeconds(0.5f);
    // The first count aimed at 10, the clamped 5 + 100. This one takes the value to the lower
    // bound 0, and the first callback must never arrive.
    counter->AddValueWithAnime(-100, 0.5f);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(counter->Value(), 0);
    EXPECT_EQ(label->GetText(), "0");
}

TEST_F(CounterTextTest, AddValueWithAnime_FollowsGameTime) {
    engine::Time::TimeScale(0.0f);
    counter->AddValueWithAnime(3, 0.2f);
    engine.RunSeconds(1.0f);
    // With game time stopped the count makes no progress, however many frames run.
    EXPECT_EQ(label->GetText(), "5");
}

TEST_F(CounterTextTest, AddValueBeyondTheIntRange_Saturates) {
    counter->Init(0, INT_MIN, INT_MAX);
    counter->SetValue(INT_MAX - 1);
    // INT_MAX - 1 + 10 does not fit in an int, and signed overflow is undefined, so the sum has to
    // be limited before it is stored.
    counter->AddValue(10);
    EXPECT_EQ(counter->Value(), INT_MAX);
    EXPECT_EQ(label->GetText(), std::to_string(INT_MAX));
}

TEST_F(CounterTextTest, WithoutALabel_NothingBreaks) {
    // The label is optional: the value is still kept, colour changes do nothing and the font
    // material is null.
    counter->_countText.Reset();
    counter->SetValue(3);
    counter->SetTextColor(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(counter->GetFontMaterial(), nullptr);
    EXPECT_EQ(counter->Value(), 3);
}

}  // namespace
