/*
 * Exercises toggles, sliders, scroll views, input fields and buttons by building them on the
 * fixture's canvas and sending pointer and key input through it. Each control reports to a
 * listener that records into a local list, so the checks cover how often a change is reported as
 * well as the resulting state. Fades, inertia and key input need frames to pass, which is why
 * tests run the engine between the input and the check. The last test goes through the type
 * registry instead, the way that content binds listeners by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::uitest {
namespace {

using ControlsTest = UiFixture;

// Controls below are mostly placed around this point, so a press here hits them. A slider 200 wide
// thus reaches from x = 170 to 370.
constexpr Vector2 kCentre{270, 480};

TEST_F(ControlsTest, Toggle_ClickFlipsAndReportsTheValue_SettingTheSameValueReportsNothing) {
    auto* image = MakeImage("Toggle", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    auto* check = MakeImage("Check", image->GetSceneObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    auto* toggle = image->GetSceneObject()->AddComponent<Toggle>();
    toggle->Graphic(check);
    std::vector<bool> reported;
    toggle->OnValueChanged().AddListener([&](bool on) { reported.push_back(on); });
    Tap(kCentre);
    Tap(kCentre);
    toggle->IsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    // The toggle starts on, so the first tap reports false and the second true. Setting the value
    // it already has and the silent setter add nothing, though the silent one does change the
    // state.
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->IsOn());
    // The mark's alpha fades over time, so frames have to pass before it reaches 0.
    engine_.RunFrames(30);
    EXPECT_FLOAT_EQ(check->CanvasRendererColor().a, 0.0f) << "the check mark fades out while off";
}

TEST_F(ControlsTest, Slider_ReportsOnlyActualChanges_AndFollowsThePointerAlongItsArea) {
    auto* bar = MakeRect("Slider", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40}});
    bar->AddComponent<Image>();
    auto* fillArea = MakeRect("Fill Area", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* fill = MakeRect("Fill", fillArea, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* slider = bar->AddComponent<Slider>();
    // The cast holds because MakeRect builds the object with a RectTransform as its transform.
    slider->FillRect(static_cast<RectTransform*>(&fill->GetTransform()));
    std::vector<float> reported;
    slider->OnValueChanged().AddListener([&](float v) { reported.push_back(v); });
    slider->Value(0.5f);
    slider->Value(0.5f);
    slider->Value(7.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f})) << "clamped to the maximum, repeats dropped";
    reported.clear();

    // The bar begins at x = 170 and is 200 wide, so 50 further along is 0.25.
    Press({170 + 50, 480});  // a quarter along
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    Move({170 + 150, 480});
    Move({170 + 150, 490});  // sideways only: the value stays
    Release({170 + 150, 490});
    // One report for the press and one for the first move; the move in y and the release add none.
    // The assertion guards the index below.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1], 0.75f, 1e-4f);
    // The fill shows the value through its right anchor, so it scales with the area without a size
    // of its own.
    EXPECT_NEAR(static_cast<RectTransform&>(fill->GetTransform()).AnchorMax().x, 0.75f, 1e-4f);

    slider->WholeNumbers(true);
    // Raised before the value is set, or 3.4 would be clamped to the old maximum of 1. Whole
    // numbers then round it to 3.
    slider->MaxValue(10);
    slider->Value(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

// A view 300 wide over content 900 wide, scrolling sideways, so 600 units are hidden at a time.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the canvas object used as parent is expected
        // from it.
        UiFixture::SetUp();
        view_ = MakeRect("Scroll View", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
        view_->AddComponent<Image>();
        content_ = MakeRect("Content", view_, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {900, 300}});
        scroll_ = view_->AddComponent<ScrollRect>();
        scroll_->Content(static_cast<RectTransform*>(&content_->GetTransform()));
        scroll_->Vertical(false);
        // Lets the scroll view go through one frame with its content assigned before a test
        // touches it.
        engine_.RunFrame();
    }
    RectTransform& ContentRect() { return static_cast<RectTransform&>(content_->GetTransform()); }

    SceneObject* view_ = nullptr;
    SceneObject* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollTest, Drag_MovesTheContent_ThenInertiaCarriesItOnUntilStopped) {
    Press(kCentre);
    // Five moves of 20 make 100 in total. The first is spent on passing the drag threshold, so the
    // content follows by 80.
    for (int i = 1; i <= 5; ++i) Move(kCentre - Vector2(20.0f * static_cast<float>(i), 0));
    // The drag starts once the pointer passed the threshold, from where it was then.
    EXPECT_NEAR(ContentRect().AnchoredPosition().x, -80, 0.01f);
    EXPECT_TRUE(scroll_->IsDragging());
    Release(kCentre - Vector2(100, 0));
    EXPECT_LT(scroll_->Velocity().x, 0) << "moving left";
    const float atRelease = ContentRect().AnchoredPosition().x;
    engine_.RunFrames(5);
    EXPECT_LT(ContentRect().AnchoredPosition().x, atRelease) << "inertia";
    // Has to clear the velocity as well; otherwise inertia would carry the content on in the next
    // frames.
    scroll_->StopMovement();
    const float stopped = ContentRect().AnchoredPosition().x;
    engine_.RunFrames(5);
    EXPECT_FLOAT_EQ(ContentRect().AnchoredPosition().x, stopped);
    EXPECT_EQ(scroll_->Velocity(), Vector2::Zero());
}

TEST_F(ScrollTest, NormalizedPosition_MapsTheHiddenWidth_AndElasticEdgesPullBack) {
    EXPECT_FLOAT_EQ(scroll_->HorizontalNormalizedPosition(), 0.0f);
    scroll_->HorizontalNormalizedPosition(1.0f);
    // Position 1 shifts the content left by the whole hidden width, 900 - 300 = 600; 0.5 shifts it
    // by half of that.
    EXPECT_NEAR(ContentRect().AnchoredPosition().x, -600, 0.01f);
    scroll_->HorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentRect().AnchoredPosition().x, -300, 0.01f);

    ContentRect().AnchoredPosition({80, 0});  // past the left edge
    // The pull back is gradual, so it gets 120 frames and a tolerance of half a unit.
    engine_.RunFrames(120);
    EXPECT_NEAR(ContentRect().AnchoredPosition().x, 0, 0.5f);
}

/// A scroll view that adds its own steps around the view's drag handling.
class CountingScroll : public ScrollRect {
public:
    void OnBeginDrag(PointerEventData& e) override {
        ScrollRect::OnBeginDrag(e);
        ++begins;
    }
    void OnEndDrag(PointerEventData& e) override {
        ScrollRect::OnEndDrag(e);
        // Comes after the base call, which ends the drag and may leave a velocity for inertia;
        // stopping first would let that velocity survive.
        StopMovement();
        // Keeps the movement of the event that ended the drag, so a test can tell a release in
        // motion from one at rest.
        lastDelta = e.delta;
        ++ends;
    }
    int begins = 0;
    int ends = 0;
    Vector2 lastDelta;
};

TEST_F(ControlsTest, ScrollSubclass_OverridesDragStartAndEnd) {
    auto* view = MakeRect("Pages", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    view->AddComponent<Image>();
    auto* content = MakeRect("Content", view, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {900, 300}});
    auto* pages = view->AddComponent<CountingScroll>();
    pages->Content(static_cast<RectTransform*>(&content->GetTransform()));
    Press(kCentre);
    // A move of 40 is well past the drag threshold, so the drag begins here. The next one moves it
    // a little, and the release happens at the same spot, which leaves a delta of zero.
    Move(kCentre - Vector2(40, 0));
    Move(kCentre - Vector2(46, 0));
    Release(kCentre - Vector2(46, 0));
    EXPECT_EQ(pages->begins, 1);
    EXPECT_EQ(pages->ends, 1);
    EXPECT_EQ(pages->Velocity(), Vector2::Zero());
    EXPECT_EQ(pages->lastDelta, Vector2::Zero()) << "the release frame did not move";
}

TEST_F(ControlsTest, InputField_CutsToTheLimit_AndReportsTheTextWhenEditingEnds) {
    auto* box = MakeImage("Input", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}});
    auto* label =
        MakeRect("Text", box->GetSceneObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
    auto* field = box->GetSceneObject()->AddComponent<InputField>();
    field->TextComponent(label);
    field->CharacterLimit(3);
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](std::string s) { ended.push_back(std::move(s)); });
    field->SetText("12345");
    // The text is cut to its first three characters when set, and the label shows the cut text at
    // once.
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(label->GetText(), "123");
    // Emptied so that the typed digits are the whole text and fit the limit of 3.
    field->SetText("");

    Tap(kCentre);
    ASSERT_TRUE(field->IsFocused());
    InputSystem::Current().PressKey(KeyCode::Alpha4);
    // Frames run between the keys so that the first is handled before the second is pressed.
    engine_.RunFrames(2);
    InputSystem::Current().PressKey(KeyCode::Alpha2);
    engine_.RunFrames(2);
    EXPECT_EQ(field->GetText(), "42");
    Tap({270, 900});  // a press elsewhere ends the edit
    // One entry: the SetText calls made from code before did not count as edits.
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
    EXPECT_FALSE(field->IsFocused());

    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("");
    field->Append("7a8b9c");
    // Letters are dropped before the limit of 3 counts, or "7a8" would leave just two digits.
    EXPECT_EQ(field->GetText(), "789");
    field->CharacterLimit(0);
    field->SetText("日本語テキスト");
    EXPECT_EQ(field->GetText(), "日本語テキスト") << "no limit";
    // The limit counts characters, not bytes: each of these takes three bytes in UTF-8, so a cut
    // by bytes would break the first one.
    field->CharacterLimit(2);
    field->SetText("日本語");
    EXPECT_EQ(field->GetText(), "日本");
}

TEST_F(ControlsTest, ColourTint_FadesTheTargetToThePressedAndDisabledColours) {
    auto* image = MakeImage("Button", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    auto* button = image->GetSceneObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    colors.fadeDuration = 0.1f;
    button->Colors(colors);
    Press(kCentre);
    // Twice the fade duration, so the tint has settled before it is read.
    engine_.RunSeconds(0.2f);
    EXPECT_NEAR(image->CanvasRendererColor().r, 0.5f, 1e-4f);
    Release(kCentre);
    // Lets the fade back finish, so the disabled fade starts from the normal state and not from
    // the pressed one.
    engine_.RunSeconds(0.2f);
    button->Interactable(false);
    engine_.RunSeconds(0.2f);
    const Color tint = image->CanvasRendererColor();
    EXPECT_NEAR(tint.r, 0.78f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    // The tint lives in the canvas renderer's colour, apart from the image's, so fading does not
    // overwrite a colour set on the image.
    EXPECT_TRUE(Color::Equals(image->Color(), Color::White())) << "the image's own colour stays";
}

TEST_F(ControlsTest, ContentBoundClickListener_CallsTheMethodByName) {
    auto* image = MakeImage("Button", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    auto* button = image->GetSceneObject()->AddComponent<Button>();
    auto* target = MakeImage("Target", canvasObject_, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}}, false)
                       ->GetSceneObject()
                       ->AddComponent<Toggle>();
    // Starts on, so that the bound call with false makes a visible change.
    target->SetIsOnWithoutNotify(true);
    const TypeInfo* type = TypeRegistry::Instance().Find("Engine.Button");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField("onClick");
    ASSERT_NE(field, nullptr);
    // Content reaches the event by the field name, so the field has to be registered as an event
    // for listeners to be bound to it.
    ASSERT_EQ(field->type.Kind(), FieldKind::Event);
    BoundListener l;
    l.target.Reset(target);
    // The method is looked up by this string when the click fires, and the argument comes from the
    // listener, since a click carries no value itself.
    l.method = "SetIsOn";
    l.argument.kind = ArgKind::Bool;
    l.argument.b = false;
    button->OnClick().Bound().push_back(l);
    Tap(kCentre);
    EXPECT_FALSE(target->IsOn());
    for (const char* name :
         {"Engine.RectTransform", "Engine.Canvas", "Engine.CanvasScaler", "Engine.CanvasGroup", "Engine.Image",
          "Engine.RawImage", "Engine.Text", "Engine.Button", "Engine.Toggle", "Engine.Slider", "Engine.ScrollRect",
          "Engine.InputField", "Engine.GridLayoutGroup", "Engine.EventSystem", "Engine.WorldText"}) {
        const TypeInfo* t = TypeRegistry::Instance().Find(name);
        ASSERT_NE(t, nullptr) << name;
        // A registered type without a factory would be found by name but could not be created from
        // it.
        EXPECT_TRUE(t->factory) << name;
    }
}

}  // namespace
}  // namespace engine::uitest
