/*
 * Exercises a number field that sits beside an engine::InputField on one scene object and keeps
 * the shown text, the stored number and the callback in step. A TestEngine must exist before the
 * object is made, and Init comes before any edit. Edits are simulated by invoking the input's
 * end-of-edit event with the typed text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/InputField.h"
#include "framework/Debug/DebugUiInputField.h"

namespace {

using MyLib::Debug::DebugUiInputField;

struct Field {
    engine::InputField* input;
    DebugUiInputField* debug;
};

Field MakeField() {
    auto* o = engine::SceneObject::Create("Stage");
    // Braced initialisers run left to right, so the InputField is already on the object when
    // DebugUiInputField is added.
    return {o->AddComponent<engine::InputField>(), o->AddComponent<DebugUiInputField>()};
}

TEST(DebugUiInputFieldTest, InitLimitsToTheDigitsOfMaxAndShowsTheValue) {
    engine::testing::TestEngine test;
    struct Case {
        int min, max, current;
        int limit;
        const char* text;
    };
    // The sign of max is not counted: -50 clamps to -20, but max -3 gives a limit of 1, which cuts
    // "-20" down to "-".
    for (Case c :
         {Case{1, 99999, 5, 5, "5"}, Case{0, 9, 12, 1, "9"}, Case{-20, -3, -50, 1, "-"}, Case{1, 10, 0, 2, "1"}}) {
        Field f = MakeField();
        f.debug->Init(c.min, c.max, c.current, nullptr);
        EXPECT_EQ(f.input->CharacterLimit(), c.limit) << c.max;
        EXPECT_EQ(f.input->GetText(), c.text) << c.current;
    }
}

TEST(DebugUiInputFieldTest, EndOfEditParsesClampsAndReports) {
    engine::testing::TestEngine test;
    Field f = MakeField();
    std::vector<int> reported;
    f.debug->Init(1, 99999, 5, [&](int v) { reported.push_back(v); });
    struct Case {
        const char* typed;
        int expected;
    };
    // Text that does not parse whole gives min, so "4x" becomes 1, not 4. "123456" fits an int and
    // clamps to 99999, while "99999999999" does not fit and falls back to 1.
    for (Case c : {Case{"", 1}, Case{"abc", 1}, Case{"42", 42}, Case{" 7 ", 7}, Case{"123456", 99999}, Case{"0", 1},
                   Case{"99999999999", 1}, Case{"4x", 1}}) {
        reported.clear();
        f.input->OnEndEdit().Invoke(c.typed);
        EXPECT_EQ(f.debug->Number(), c.expected) << c.typed;
        EXPECT_EQ(f.input->GetText(), std::to_string(c.expected)) << c.typed;
        EXPECT_EQ(reported, std::vector<int>{c.expected}) << c.typed;
    }
}

TEST(DebugUiInputFieldTest, InitTwiceReportsTwicePerEdit) {
    engine::testing::TestEngine test;
    Field f = MakeField();
    int calls = 0;
    f.debug->Init(1, 100, 5, [&](int) { ++calls; });
    f.debug->Init(1, 100, 5, [&](int) { ++calls; });
    f.input->OnEndEdit().Invoke("3");
    EXPECT_EQ(calls, 2);
}

TEST(DebugUiInputFieldTest, MissingInputFieldIsReported) {
    engine::testing::TestEngine test;
    auto* debug = engine::SceneObject::Create("Lonely")->AddComponent<DebugUiInputField>();
    debug->Init(1, 10, 5, nullptr);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "needs an input field"));
    // Clamping works without an input field: 50 is stored as 10.
    debug->SetNumber(50);
    EXPECT_EQ(debug->Number(), 10);
}

}  // namespace
