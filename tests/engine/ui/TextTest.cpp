/*
 * Checks text from markup to placed glyphs: splitting tags into styled runs, laying the runs out
 * in a rectangle, and what labels report about size and visible glyphs. The label tests go through
 * Text or WorldText, and where single glyph positions matter they call the layout code directly
 * with the label's font size and alignment. They need the default font to load, so the test that
 * points its path elsewhere has to put it back. Widths are mostly compared with each other, since
 * exact values depend on the font.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/detail/TextLayout.h"

namespace engine::uitest {
namespace {

using detail::ParseRichText;

TEST(RichTextTest, Tags_SplitTheTextIntoStyledRuns_AndUnknownOrBrokenTagsStayLiteral) {
    const Color white = Color::White();
    // White and 14 are the base style that text outside any tag gets. The colour's last two hex
    // digits are alpha: 80 is 128, hence 128 / 255 below.
    auto runs = ParseRichText("a<color=#ff000080>b<b>c</b></color><size=20>d</size>", true, white, 14, false, false);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_TRUE(Color::Equals(runs[1].color, Color(1, 0, 0, 128.0f / 255.0f)));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(Color::Equals(runs[2].color, runs[1].color)) << "bold inside the colour keeps it";
    EXPECT_EQ(runs[3].size, 20);
    // The closing tag brings back the base colour for the text after it.
    EXPECT_TRUE(Color::Equals(runs[3].color, white));

    const struct {
        const char* text;
        const char32_t* shown;
    } literal[] = {
        {"<u>x</u>", U"<u>x</u>"}, {"<color=nothing>x", U"<color=nothing>x"}, {"x</b>", U"x</b>"},
        {"a < b", U"a < b"},       {"<size=big>x", U"<size=big>x"},
    };
    for (const auto& c : literal) {
        std::u32string all;
        // Joins all runs, so the check holds however the text is split and fails if a character of
        // a rejected tag is lost.
        for (auto& r : ParseRichText(c.text, true, white, 14, false, false)) all += r.text;
        EXPECT_EQ(all, c.shown) << c.text;
    }
    auto plain = ParseRichText("<b>x</b>", false, white, 14, false, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, U"<b>x</b>");
}

class TextTest : public UiFixture {
protected:
    Text* MakeLabel(const std::string& s, Vector2 size = {400, 100}) {
        auto* label = MakeRect("Label", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size})
                          ->AddComponent<Text>();
        label->FontSize(40);
        label->SetText(s);
        return label;
    }
    // Returns the glyphs for any text in the label's style, without changing the label. The
    // rectangle is MakeLabel's default 400 x 100 around a centred pivot, so a label of another
    // size would not match it.
    static std::vector<detail::LaidGlyph> Layout(const Text& t, const std::string& text) {
        detail::TextSettings s;
        s.font = Font::Default();
        s.fontSize = t.FontSize();
        s.alignment = t.Alignment();
        return detail::LayoutText(text, s, Rect(-200, -50, 400, 100)).glyphs;
    }
};

TEST_F(TextTest, TransparentRun_IsLaidOutButNotDrawn) {
    ASSERT_NE(Font::Default(), nullptr) << "fonts-dejavu-core must be installed";
    auto* label = MakeLabel("LEVEL 12");
    label->Alignment(TextAnchor::MiddleCenter);
    auto whole = Layout(*label, "LEVEL 12");
    auto revealed = Layout(*label, "LEV<color=#ffffff00>EL 12</color>");
    ASSERT_EQ(whole.size(), 7u) << "the space draws nothing";
    // Only L, E and V come back, but the hidden letters still take up width. Were they dropped
    // before centring, the shorter line would start further right and x0 would differ.
    ASSERT_EQ(revealed.size(), 3u);
    for (size_t i = 0; i < revealed.size(); ++i) {
        EXPECT_FLOAT_EQ(revealed[i].x0, whole[i].x0) << "glyph " << i << " keeps its place";
        EXPECT_FLOAT_EQ(revealed[i].y0, whole[i].y0);
    }
    EXPECT_EQ(label->VisibleGlyphCount(), 7);
}

TEST_F(TextTest, Alignment_Wrapping_BoldAndSize) {
    auto* label = MakeLabel("WIDE WORDS WRAP HERE", {200, 300});
    label->Alignment(TextAnchor::UpperLeft);
    // The preferred width is that of the unwrapped line, so it can exceed the label's own 200.
    EXPECT_GT(label->PreferredWidth(), 200) << "one line would not fit";
    const float wrappedHeight = label->PreferredHeight();
    label->HorizontalOverflow(HorizontalWrapMode::Overflow);
    // Overflow puts the text on one line, so the factor 1.5 lies between one line and two.
    EXPECT_GT(wrappedHeight, label->PreferredHeight() * 1.5f) << "wrapping made more lines";

    auto* a = MakeLabel("ab");
    const float plain = a->PreferredWidth();
    a->SetText("<b>ab</b>");
    EXPECT_GT(a->PreferredWidth(), plain);
    a->SetText("<size=80>ab</size>");
    // 80 is twice the label's font size of 40. The 15 percent margin allows for widths that do not
    // scale exactly.
    EXPECT_NEAR(a->PreferredWidth(), plain * 2, plain * 0.15f);

    auto right = MakeLabel("I");
    right->Alignment(TextAnchor::MiddleRight);
    auto glyphs = Layout(*right, "I");
    ASSERT_EQ(glyphs.size(), 1u);
    // The layout rectangle ends at x 200, so more than 180 means within 20 units of its right
    // edge.
    EXPECT_GT(glyphs[0].x1, 180) << "against the right edge";
    EXPECT_LT(glyphs[0].y0, 0);
    EXPECT_GT(glyphs[0].y1, 0) << "centred vertically";
}

// Uses its own engine in place of the fixture, and its log is searched for the font error.
TEST(FontTest, MissingFontFile_IsAClearError_AndLabelsDrawNothing) {
    engine::testing::TestEngine engine;
    std::string error;
    EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, "junk", &error), nullptr);
    EXPECT_NE(error.find("junk"), std::string::npos);

    Font::DefaultPath("/no/such/font.ttf");
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "UI font"));
    auto* o = SceneObject::Create("Canvas");
    o->AddComponent<Canvas>();
    auto* label = o->AddComponent<Text>();
    label->SetText("LEVEL 12");
    EXPECT_EQ(label->VisibleGlyphCount(), 0);
    engine.RunFrame();
    // The path is shared by the whole process, so later tests would find no font without this. The
    // checks above do not stop the test on failure, so this line is still reached.
    Font::DefaultPath(Font::kInstalledPath);
    EXPECT_NE(Font::Default(), nullptr);
}

TEST_F(TextTest, WorldLabel_LaysOutInLocalUnits) {
    auto* o = SceneObject::Create("Label");
    auto* label = o->AddComponent<WorldText>();
    label->SetText("12<color=#ffffff00>3</color>");
    // The transparent 3 is not counted.
    EXPECT_EQ(label->VisibleGlyphCount(), 2);
    const Bounds b = label->WorldBounds();
    EXPECT_NEAR(b.Size().x, 20, 1e-4f);
}

}  // namespace
}  // namespace engine::uitest
