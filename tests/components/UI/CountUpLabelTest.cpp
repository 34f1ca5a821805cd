/*
 * Tests labels that count up to a number over time, for integers, floats and InfiniteFloat. The
 * stored-value labels continue from their current Value, while TextWithCountUp is given both start
 * and end on each call. A count writes its first step at once, moves on with the frames and runs
 * its callback after the target is shown; on an inactive object it jumps straight to the end. The
 * tests for whole numbers run as one typed suite over three label types, and the rest use the
 * fixture directly.
 */
#include "components/UI/RichUiTextWithCountUpInt.h"
#include "components/UI/RichWorldTextWithCountUpInt.h"
#include "components/UI/TextWithCountUp.h"
#include "components/UI/TextWithCountUpFloat.h"
#include "components/UI/TextWithCountUpInfiniteFloat.h"
#include "components/UI/TextWithCountUpInt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Utilities/InfiniteFloat.h"

using namespace engine;

namespace {

// Frames of 0.1 s.
class CountUpLabelTest : public ::testing::Test {
protected:
    // Types derived from Text are placed under a canvas with a RectTransform before the label is
    // added. Other types, which draw without a canvas, get a bare object.
    template <class T>
    T* Make() {
        SceneObject* o = SceneObject::Create("Label");
        if constexpr (std::is_base_of_v<Text, T>) {
            SceneObject* canvas = SceneObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            o->GetTransform().SetParent(&canvas->GetTransform(), false);
            o->AddComponent<RectTransform>();
        }
        return o->AddComponent<T>();
    }

    /// The texts shown after each frame until the callback ran (at most 50 frames).
    template <class T>
    std::vector<std::string> RunUntilCalled(T& label, const bool& called) {
        // The flag is taken by reference because the label's callback changes it while the loop
        // runs; a copy would stay false and use up all 50 frames.
        std::vector<std::string> texts;
        for (int i = 0; i < 50 && !called; ++i) {
            test.RunFrame();
            texts.push_back(label.GetText());
        }
        return texts;
    }

    engine::testing::TestEngine test{0.1f};
};

// The empty template gives the typed suite a fixture per label type, so every TYPED_TEST below
// runs once for each type in IntLabels.
template <class T>
class IntLabelTest : public CountUpLabelTest {};

using IntLabels =
    ::testing::Types<TextWithCountUpInt, Nobri::UI::RichUiTextWithCountUpInt, Nobri::UI::RichWorldTextWithCountUpInt>;
TYPED_TEST_SUITE(IntLabelTest, IntLabels);

TYPED_TEST(IntLabelTest, CountsInWholeNumbersTowardZeroEndsOnTheTargetThenCallsBack) {
    // The fixture is a dependent base inside a typed test, so its members need this-> and its
    // member templates the template keyword.
    auto* label = this->template Make<TypeParam>();
    bool called = false;
    std::string atCallback;
    label->CountUpAnimation("{0}", 10, 1.0f, [&] {
        called = true;
        // Captured inside the callback, this shows that the target text is written before the
        // callback runs.
        atCallback = label->GetText();
    });
    EXPECT_EQ(label->GetText(), "0") << "the step at 0 at once";
    std::vector<std::string> texts = this->RunUntilCalled(*label, called);
    // 1 s is about ten frames; asking for nine leaves room for rounding in the summed time.
    ASSERT_GE(texts.size(), 9u);
    for (size_t i = 0; i + 1 < texts.size(); ++i) EXPECT_LE(std::stoi(texts[i]), std::stoi(texts[i + 1]));
    EXPECT_EQ(atCallback, "10");
    EXPECT_EQ(label->Value(), 10);
}

TYPED_TEST(IntLabelTest, ACountInterruptedHalfwayContinuesFromTheNumberShown) {
    auto* label = this->template Make<TypeParam>();
    label->CountUpAnimation("{0}", 10, 1.0f);
    this->test.RunFrames(5);
    // The frame count lands near the middle, but the exact number depends on rounding, so the
    // value is read and only bounded between 0 and 10.
    const int shown = label->Value();
    EXPECT_EQ(label->GetText(), std::to_string(shown));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 10);
    int called = 0;
    label->CountUpAnimation("{0}", 20, 0.5f, [&] { ++called; });
    // Starting again from 0, or jumping to the old target of 10, would make the number on screen
    // leap.
    EXPECT_EQ(label->Value(), shown) << "the new count starts at the number shown";
    this->test.RunFrames(10);
    EXPECT_EQ(label->Value(), 20);
    EXPECT_EQ(called, 1);
}

TYPED_TEST(IntLabelTest, AnInactiveLabelShowsStoresAndCallsBackAtOnce) {
    auto* label = this->template Make<TypeParam>();
    label->GetSceneObject()->SetActive(false);
    int called = 0;
    label->CountUpAnimation("n={0:N0}", 1234, 1.0f, [&] { ++called; });
    // N0 groups the digits and shows no decimals, and the text around the placeholder is kept.
    EXPECT_EQ(label->GetText(), "n=1,234");
    EXPECT_EQ(label->Value(), 1234);
    EXPECT_EQ(called, 1);
    label->GetSceneObject()->SetActive(true);
    label->CountUpAnimation("{0}", 1244, 1.0f);
    // The new count writes its first step at once, so the text shows the start, which is the 1234
    // stored while inactive.
    EXPECT_EQ(label->GetText(), "1234") << "a later count starts from that target";
}

TYPED_TEST(IntLabelTest, ChangeValueStopsTheCount) {
    auto* label = this->template Make<TypeParam>();
    int called = 0;
    label->CountUpAnimation("{0}", 100, 1.0f, [&] { ++called; });
    this->test.RunFrames(2);
    label->ChangeValue("{0}", 7);
    // The count had 0.8 s left; twelve frames outlast it, so a count still running would have
    // overwritten the 7 and called back.
    this->test.RunFrames(12);
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_EQ(called, 0);
}

TEST_F(CountUpLabelTest, AZeroDurationEndsOnTheFirstFrameAfterTheCall) {
    auto* label = Make<TextWithCountUpInt>();
    bool called = false;
    label->CountUpAnimation("{0}", 5, 0.0f, [&] { called = true; });
    // Even with no duration the call itself shows the start, and the end waits for a frame.
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_FALSE(called);
    test.RunFrame();
    EXPECT_EQ(label->GetText(), "5");
    EXPECT_TRUE(called);
}

TEST_F(CountUpLabelTest, IntegersInterpolateInSinglePrecisionButTheStatelessLabelEndsExact) {
    auto* stored = Make<TextWithCountUpInt>();
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it rounds to 16777216.
    // Both text and stored value show the rounded number.
    stored->CountUpAnimation("{0}", 16777217, 0.2f);
    test.RunFrames(4);
    EXPECT_EQ(stored->GetText(), "16777216");
    EXPECT_EQ(stored->Value(), 16777216);

    auto* stateless = Make<TextWithCountUp>();
    // This form finishes by showing the target it was given, not an interpolated float, so the
    // last digit survives.
    stateless->CountUpAnimation("{0}", 0, 16777217, 0.2f);
    test.RunFrames(4);
    EXPECT_EQ(stateless->GetText(), "16777217");
}

TEST_F(CountUpLabelTest, TheLargestIntDoesNotOverflowOnTheWay) {
    auto* label = Make<TextWithCountUpInt>();
    label->CountUpAnimation("{0}", 2147483647, 0.2f);
    test.RunFrames(4);
    // As a float this number rounds up to 2147483648, one past the int range, so the result has to
    // be limited before it becomes an int.
    EXPECT_EQ(label->Value(), 2147483647);
}

TEST_F(CountUpLabelTest, StatelessLabelShowsTheCountAtOnceWhenInactive) {
    auto* label = Make<TextWithCountUp>();
    label->GetSceneObject()->SetActive(false);
    // Inactive, the label skips the start of 1.0 and shows the end. The active call below shows
    // its start first.
    label->CountUpAnimation("{0:F1}", 1.0f, 2.5f, 1.0f);
    EXPECT_EQ(label->GetText(), "2.5");
    label->GetSceneObject()->SetActive(true);
    label->CountUpAnimation("{0:F1}", 1.0f, 2.0f, 0.5f);
    EXPECT_EQ(label->GetText(), "1.0");
    test.RunFrames(8);
    EXPECT_EQ(label->GetText(), "2.0");
}

TEST_F(CountUpLabelTest, FloatLabelCountsFromItsStoredValue) {
    auto* label = Make<TextWithCountUpFloat>();
    // Also stores 1.5, which is where the next count begins.
    label->ChangeValue("{0:F2}", 1.5f);
    EXPECT_EQ(label->GetText(), "1.50");
    label->CountUpAnimation("{0:F2}", 2.5f, 1.0f);
    test.RunFrames(5);
    EXPECT_GT(label->Value(), 1.5f);
    EXPECT_LT(label->Value(), 2.5f);
    test.RunFrames(8);
    EXPECT_EQ(label->GetText(), "2.50");
    label->GetSceneObject()->SetActive(false);
    // A target below the stored value is allowed, so the label can count down too.
    label->CountUpAnimation("{0:F2}", -1.0f, 1.0f);
    EXPECT_EQ(label->GetText(), "-1.00");
    EXPECT_EQ(label->Value(), -1.0f);
}

TEST_F(CountUpLabelTest, BigNumberTextFollowsTheTwoModeSettings) {
    struct Case {
        bool isFloat;
        bool chinese;
        float value;
        std::string text;
    };
    // The flags choose the formatter. 12300 is 1.23 units of ten thousand, shown as 1.2万. Two rows
    // take their expected text from InfiniteFloat itself, so they check which conversion is
    // picked, not its digits. The last row relies on the label's defaults being one decimal and a
    // unit index of 3.
    const std::vector<Case> cases = {
        {true, false, 1500, "1.5K"},
        {false, true, 12300, "1.2万"},
        {true, true, 12300, InfiniteFloat(12300, 0).ToChineseNumerals()},
        {false, false, 1234, InfiniteFloat(1234, 0).ToStringInt(1, 3)},
    };
    for (const auto& c : cases) {
        auto* label = Make<TextWithCountUpInfiniteFloat>();
        label->isFloat = c.isFloat;
        label->isChineseNumerals = c.chinese;
        label->ChangeValue("{0}", InfiniteFloat(c.value, 0));
        EXPECT_EQ(label->GetText(), c.text) << c.isFloat << c.chinese;
    }
}

TEST_F(CountUpLabelTest, BigNumberCountEndsOnTheTargetAndIgnoresAFormatSpecifier) {
    auto* label = Make<TextWithCountUpInfiniteFloat>();
    label->CountUpAnimation("{0}", InfiniteFloat(1500, 0), 0.5f);
    EXPECT_EQ(label->GetText(), "0.0");
    // 0.7 s, enough for the 0.5 s count to finish.
    test.RunFrames(7);
    EXPECT_EQ(label->GetText(), "1.5K");
    label->ChangeValue("[{0:F3}]", InfiniteFloat(2, 0));
    // The F3 has no effect on the number, while the brackets around the placeholder remain.
    EXPECT_EQ(label->GetText(), "[" + InfiniteFloat(2, 0).ToString() + "]");
}

TEST_F(CountUpLabelTest, IntModeUsesTheDecimalAndUnitSettings) {
    auto* label = Make<TextWithCountUpInfiniteFloat>();
    // decimalCount and minUnitIndex matter in this mode, where they become the two arguments of
    // ToStringInt in that order. Both differ from the defaults, so ignoring them would show.
    label->isFloat = false;
    label->decimalCount = 2;
    label->minUnitIndex = 6;
    const InfiniteFloat v(1234567, 0);
    label->ChangeValue("{0}", v);
    EXPECT_EQ(label->GetText(), v.ToStringInt(2, 6));
}

}  // namespace
