/*
 * Tests captions that reveal their text character by character, in a plain and a rich text form.
 * BeginChangingCaption starts a reveal that first shows on the next frame; it ends by itself or
 * through ImmidiateEnd, which raises onEndChangingCaption and runs the callback of that call.
 * Frames last 0.1 s, so the interval per character decides how many appear in each.
 */
#include "components/UI/RichTextWithCaptionSpeed.h"
#include "components/UI/TextWithCaptionSpeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class CaptionTextTest : public ::testing::Test {
protected:
    // Builds a label under its own canvas and hooks its end event to the fixture's counter, which
    // is shared by all labels a test makes.
    template <class T>
    T* Make() {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = SceneObject::Create("Caption");
        o->GetTransform().SetParent(&canvas->GetTransform(), false);
        o->AddComponent<RectTransform>();
        auto* t = o->AddComponent<T>();
        t->onEndChangingCaption.AddListener([this] { ++ends; });
        return t;
    }

    engine::testing::TestEngine test{0.1f};
    int ends = 0;
};

TEST_F(CaptionTextTest, RevealsOnRealTimeAndEndsOnceWithItsCallback) {
    auto* text = Make<TextWithCaptionSpeed>();
    text->SetText("old");
    // With the time scale at 0 the reveal still moves on, which shows that it runs on unscaled
    // time.
    Time::TimeScale(0);
    int called = 0;
    text->BeginChangingCaption("0123456789", [&] { ++called; });
    EXPECT_EQ(text->GetText(), "old") << "unchanged until the next frame";
    EXPECT_TRUE(text->IsChangingCaption());
    // Ten characters in 0.5 s is 0.05 s each, so two appear per 0.1 s frame.
    EXPECT_FLOAT_EQ(text->TimeUnitlDisplay(), 0.5f);
    test.RunFrame();
    EXPECT_EQ(text->GetText(), "01");
    test.RunFrames(3);
    EXPECT_EQ(text->GetText(), "01234567");
    EXPECT_EQ(ends, 0);
    test.RunFrame();
    EXPECT_EQ(text->GetText(), "0123456789");
    EXPECT_FALSE(text->IsChangingCaption());
    test.RunFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(called, 1);
    Time::TimeScale(1);
}

TEST_F(CaptionTextTest, ANewRevealReplacesThePendingCallback) {
    auto* text = Make<TextWithCaptionSpeed>();
    int first = 0, second = 0;
    text->BeginChangingCaption("abcdef", 0.1f, [&] { ++first; });
    // The first reveal needs 0.6 s, so after two frames it is still pending when the next call
    // replaces it.
    test.RunFrames(2);
    text->BeginChangingCaption("xy", [&] { ++second; });
    test.RunFrames(5);
    EXPECT_EQ(text->GetText(), "xy");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The replaced reveal raises no end event; the one counted belongs to the second.
    EXPECT_EQ(ends, 1);
    text->ImmidiateEnd();
    EXPECT_EQ(second, 1) << "the callback runs once";
}

TEST_F(CaptionTextTest, ImmidiateEndShowsTheWholeTextAtOnce) {
    auto* text = Make<RichTextWithCaptionSpeed>();
    int called = 0;
    text->BeginChangingCaption("long caption", [&] { ++called; });
    test.RunFrame();
    // One frame in, the label still holds a partial text with tags around the hidden rest; ending
    // early must replace it with the bare caption.
    text->ImmidiateEnd();
    EXPECT_EQ(text->GetText(), "long caption") << "plain, without the colour tags";
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ends, 1);
    test.RunFrames(10);
    EXPECT_EQ(text->GetText(), "long caption");
}

TEST_F(CaptionTextTest, RichRevealHidesTheRestTransparently) {
    auto* text = Make<RichTextWithCaptionSpeed>();
    text->BeginChangingCaption("cat", 0.25f);
    test.RunFrames(3);
    // 0.3 s at 0.25 s per character reveals one letter. The rest stays in the text with an alpha
    // of 00.
    EXPECT_EQ(text->GetText(), "c<color=#ffffff00>at</color>");
}

TEST_F(CaptionTextTest, CharactersCountInUtf16UnitsWithoutSplittingACodePoint) {
    auto* text = Make<TextWithCaptionSpeed>();
    // Two kana (one unit each) and an emoji (a surrogate pair, two units): four units.
    text->BeginChangingCaption("あい\xF0\x9F\x98\x80", 0.1f);
    EXPECT_FLOAT_EQ(text->TimeUnitlDisplay(), 0.4f);
    test.RunFrame();
    EXPECT_EQ(text->GetText(), "あ");
    test.RunFrames(2);
    // The third unit is only half of the pair, so the emoji is held back until the fourth unit is
    // due.
    EXPECT_EQ(text->GetText(), "あい") << "three units cut before the pair";
    test.RunFrame();
    EXPECT_EQ(text->GetText(), "あい\xF0\x9F\x98\x80");
    EXPECT_EQ(ends, 1);
}

TEST_F(CaptionTextTest, AnEmptyOrInstantCaptionEndsOnTheFirstFrame) {
    for (const auto& [caption, interval] : std::vector<std::pair<std::string, float>>{{"", 0.05f}, {"abc", 0.0f}}) {
        // The counter belongs to the fixture, so the end counted for the first case would
        // otherwise add to the second.
        ends = 0;
        auto* text = Make<TextWithCaptionSpeed>();
        text->BeginChangingCaption(caption, interval);
        test.RunFrame();
        EXPECT_FALSE(text->IsChangingCaption()) << caption;
        EXPECT_EQ(text->GetText(), caption);
        EXPECT_EQ(ends, 1) << caption;
    }
}

TEST_F(CaptionTextTest, FormsWithoutATextRevealTheLabelsOwn) {
    auto* text = Make<TextWithCaptionSpeed>();
    text->SetText("hello");
    text->BeginChangingCaption(0.1f);
    // An interval passed to the call is stored in the public field and not just used once.
    EXPECT_FLOAT_EQ(text->intervalForCharacterDisplay, 0.1f);
    test.RunFrames(2);
    EXPECT_EQ(text->GetText(), "he");
    test.RunFrames(5);
    EXPECT_EQ(text->GetText(), "hello");
}

}  // namespace
