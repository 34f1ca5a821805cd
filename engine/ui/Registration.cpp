// Every UI type content can name, with its fields, and the loader of font assets.
#include <vector>

#include "engine/content/ContentLoaders.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldText.h"

namespace engine {
namespace {

// Ties enum values to the names content spells them with. The strings are separate from the C++
// names, so renaming an enumerator leaves content readable, while changing a string breaks what
// already uses it. A new enumerator has to be added by hand: nothing here compares these lists
// with the enum declarations.
bool RegisterEnums() {
    RegisterEnum<RenderMode>("Engine.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                   {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ScaleMode>("Engine.ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                                                 {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
    // ScreenMatchMode is declared in the namespace, and its name has no owner part; enums nested
    // in a class, such as Image::Type, carry the class name as well.
    RegisterEnum<ScreenMatchMode>("Engine.ScreenMatchMode",
                                  {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
    using G = GridLayoutGroup;
    // The local alias only shortens the C++ side; the registered name still spells out
    // GridLayoutGroup.
    RegisterEnum<G::Corner>("Engine.GridLayoutGroup.Corner", {{"UpperLeft", G::Corner::UpperLeft},
                                                              {"UpperRight", G::Corner::UpperRight},
                                                              {"LowerLeft", G::Corner::LowerLeft},
                                                              {"LowerRight", G::Corner::LowerRight}});
    RegisterEnum<G::Axis>("Engine.GridLayoutGroup.Axis",
                          {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
    RegisterEnum<G::Constraint>("Engine.GridLayoutGroup.Constraint",
                                {{"Flexible", G::Constraint::Flexible},
                                 {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                 {"FixedRowCount", G::Constraint::FixedRowCount}});
    RegisterEnum<Image::Type>("Engine.Image.Type", {{"Simple", Image::Type::Simple},
                                                    {"Sliced", Image::Type::Sliced},
                                                    {"Tiled", Image::Type::Tiled},
                                                    {"Filled", Image::Type::Filled}});
    RegisterEnum<Image::FillMethod>("Engine.Image.FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                                {"Vertical", Image::FillMethod::Vertical},
                                                                {"Radial90", Image::FillMethod::Radial90},
                                                                {"Radial180", Image::FillMethod::Radial180},
                                                                {"Radial360", Image::FillMethod::Radial360}});
    // Three rows of left, center and right, from upper to lower. Each name covers both axes, so
    // content picks one value rather than two.
    RegisterEnum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                   {"UpperCenter", TextAnchor::UpperCenter},
                                                   {"UpperRight", TextAnchor::UpperRight},
                                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                                   {"MiddleRight", TextAnchor::MiddleRight},
                                                   {"LowerLeft", TextAnchor::LowerLeft},
                                                   {"LowerCenter", TextAnchor::LowerCenter},
                                                   {"LowerRight", TextAnchor::LowerRight}});
    // BoldAndItalic is a name of its own, so both styles at once are asked for with one name, not
    // with a combination of Bold and Italic.
    RegisterEnum<FontStyle>("Engine.FontStyle", {{"Normal", FontStyle::Normal},
                                                 {"Bold", FontStyle::Bold},
                                                 {"Italic", FontStyle::Italic},
                                                 {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // Overflow appears in this enum and in the vertical one. They are registered apart, so the
    // same word maps to HorizontalWrapMode::Overflow here and to VerticalWrapMode::Overflow there.
    RegisterEnum<HorizontalWrapMode>("Engine.HorizontalWrapMode",
                                     {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>("Engine.VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                               {"Overflow", VerticalWrapMode::Overflow}});
    // The name places the enum under Selectable although the C++ type stands directly in the
    // namespace, so the string can't be worked out from the C++ scope.
    RegisterEnum<Transition>("Engine.Selectable.Transition", {{"None", Transition::None},
                                                              {"ColorTint", Transition::ColorTint},
                                                              {"SpriteSwap", Transition::SpriteSwap},
                                                              {"Animation", Transition::Animation}});
    RegisterEnum<Toggle::ToggleTransition>(
        "Engine.Toggle.ToggleTransition",
        {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}});
    RegisterEnum<Slider::Direction>("Engine.Slider.Direction", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                                {"RightToLeft", Slider::Direction::RightToLeft},
                                                                {"BottomToTop", Slider::Direction::BottomToTop},
                                                                {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnum<ScrollRect::MovementType>("Engine.ScrollRect.MovementType",
                                           {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                            {"Elastic", ScrollRect::MovementType::Elastic},
                                            {"Clamped", ScrollRect::MovementType::Clamped}});
    RegisterEnum<InputField::ContentType>("Engine.InputField.ContentType",
                                          {{"Standard", InputField::ContentType::Standard},
                                           {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                           {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                           {"Alphanumeric", InputField::ContentType::Alphanumeric}});
    // The result exists only so that the call can initialise a constant at namespace scope.
    return true;
}

// Registers plain values that are given no base type: one template argument here, against two for
// the components below.
bool RegisterRecords() {
    // Each field pairs a name with a pointer to member, which carries the field's type and owner.
    // A wrong member fails to compile, but a misspelt string compiles and simply becomes another
    // name.
    TypeBuilder<ColorBlock>("Engine.ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration)
        .Done();
    TypeBuilder<SpriteState>("Engine.SpriteState")
        .Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite)
        .Done();
    TypeBuilder<AnimationTriggers>("Engine.AnimationTriggers")
        .Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger)
        .Done();
    TypeBuilder<RectOffset>("Engine.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom)
        .Done();
    return true;
}

// Layout: rectangles, canvases and grids.
void RegisterLayout() {
    // The second template argument names the base class, and only members declared by
    // RectTransform itself are listed. Writing through these pointers skips the setters, so the
    // local x and y stay as they were until SyncUpwards or SyncSubtree runs: a new _sizeDelta
    // moves no child by itself. written_ and applying_ are left out because they are bookkeeping
    // that ApplySelf sets.
    TypeBuilder<RectTransform, Transform>("Engine.RectTransform")
        .Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Done();
    TypeBuilder<Canvas, Behaviour>("Engine.Canvas")
        .Field("_renderMode", &Canvas::_renderMode)
        .Field("_worldCamera", &Canvas::_worldCamera)
        .Field("_planeDistance", &Canvas::_planeDistance)
        .Field("_sortingOrder", &Canvas::_sortingOrder)
        .Field("_scaleFactor", &Canvas::_scaleFactor)
        .Done();
    // _scaleFactor here is CanvasScaler's own member, distinct from the Canvas field of the same
    // name; the owning type tells them apart.
    TypeBuilder<CanvasScaler, Behaviour>("Engine.CanvasScaler")
        .Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
        .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("_screenMatchMode", &CanvasScaler::_screenMatchMode)
        .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
        .Field("_scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("_referencePixelsPerUnit", &CanvasScaler::_referencePixelsPerUnit)
        .Field("_fallbackScreenDpi", &CanvasScaler::_fallbackScreenDpi)
        .Done();
    TypeBuilder<CanvasGroup, Behaviour>("Engine.CanvasGroup")
        .Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
        .Done();
    TypeBuilder<GridLayoutGroup, Behaviour>("Engine.GridLayoutGroup")
        .Field("_cellSize", &GridLayoutGroup::_cellSize)
        .Field("_spacing", &GridLayoutGroup::_spacing)
        .Field("_padding", &GridLayoutGroup::_padding)
        .Field("_startCorner", &GridLayoutGroup::_startCorner)
        .Field("_startAxis", &GridLayoutGroup::_startAxis)
        .Field("_constraint", &GridLayoutGroup::_constraint)
        .Field("_constraintCount", &GridLayoutGroup::_constraintCount)
        .Done();
}

// What draws: images and texts.
void RegisterGraphics() {
    // Registered ahead of Image, RawImage and Text, which name it as their base and don't repeat
    // its colour, material and raycast flag in their own lists.
    TypeBuilder<Graphic, Behaviour>("Engine.Graphic")
        .Field("_color", &Graphic::_color)
        .Field("_material", &Graphic::_material)
        .Field("_raycastTarget", &Graphic::_raycastTarget)
        .Done();
    TypeBuilder<Image, Graphic>("Engine.Image")
        .Field("_sprite", &Image::_sprite)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Done();
    // A direct write to either field doesn't mark the graphic dirty, as the Texture and UvRect
    // setters do. If _uvRect isn't written, its in-class default of (0, 0, 1, 1) shows the whole
    // texture.
    TypeBuilder<RawImage, Graphic>("Engine.RawImage")
        .Field("_texture", &RawImage::_texture)
        .Field("_uvRect", &RawImage::_uvRect)
        .Done();
    TypeBuilder<Text, Graphic>("Engine.Text")
        .Field("_text", &Text::_text)
        .Field("_font", &Text::_font)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_fontStyle", &Text::_fontStyle)
        .Field("_alignment", &Text::_alignment)
        .Field("_richText", &Text::_richText)
        .Field("_horizontalOverflow", &Text::_horizontalOverflow)
        .Field("_verticalOverflow", &Text::_verticalOverflow)
        .Field("_lineSpacing", &Text::_lineSpacing)
        .Done();
    // The base is Renderer, not Graphic, so the list brings its own _color and has no
    // _raycastTarget.
    TypeBuilder<WorldText, Renderer>("Engine.WorldText")
        .Field("_text", &WorldText::_text)
        .Field("_font", &WorldText::_font)
        .Field("_fontSize", &WorldText::_fontSize)
        .Field("_characterSize", &WorldText::_characterSize)
        .Field("_color", &WorldText::_color)
        .Field("_alignment", &WorldText::_alignment)
        .Field("_richText", &WorldText::_richText)
        .Field("_size", &WorldText::_size)
        .Field("_faceCamera", &WorldText::_faceCamera)
        .Done();
}

// What takes input: the controls and the event system that routes to them.
void RegisterControls() {
    // Method exposes a member function by name next to the fields. This type is registered ahead
    // of the controls that name Selectable as their base.
    TypeBuilder<Selectable, Behaviour>("Engine.Selectable")
        .Field("_interactable", &Selectable::_interactable)
        .Field("_transition", &Selectable::_transition)
        .Field("_colors", &Selectable::_colors)
        .Field("_spriteState", &Selectable::_spriteState)
        .Field("_animationTriggers", &Selectable::_animationTriggers)
        .Field("_targetGraphic", &Selectable::_targetGraphic)
        .Method("Select", &Selectable::Select)
        .Done();
    // The registered name drops the underscore of _onClick. onValueChanged and onEndEdit below do
    // the same, while the other fields of the controls keep theirs, so copy the string from here
    // rather than from the member.
    TypeBuilder<Button, Selectable>("Engine.Button")
        .Field("onClick", &Button::_onClick)
        .Method("Press", &Button::Press)
        .Done();
    // The cast names the version of IsOn that takes a bool; the bare address of an overloaded
    // function wouldn't tell the template which one is meant. Its registered name is SetIsOn, not
    // IsOn.
    TypeBuilder<Toggle, Selectable>("Engine.Toggle")
        .Field("_isOn", &Toggle::_isOn)
        .Field("_toggleTransition", &Toggle::_toggleTransition)
        .Field("_graphic", &Toggle::_graphic)
        .Field("onValueChanged", &Toggle::_onValueChanged)
        .Method("SetIsOn", static_cast<void (Toggle::*)(bool)>(&Toggle::IsOn))
        .Done();
    // The same kind of cast as for Toggle, here for the version of Value that takes a float; if
    // that signature changes, the cast stops compiling.
    TypeBuilder<Slider, Selectable>("Engine.Slider")
        .Field("_fillRect", &Slider::_fillRect)
        .Field("_handleRect", &Slider::_handleRect)
        .Field("_direction", &Slider::_direction)
        .Field("_minValue", &Slider::_minValue)
        .Field("_maxValue", &Slider::_maxValue)
        .Field("_wholeNumbers", &Slider::_wholeNumbers)
        .Field("_value", &Slider::_value)
        .Field("onValueChanged", &Slider::_onValueChanged)
        .Method("SetValue", static_cast<void (Slider::*)(float)>(&Slider::Value))
        .Done();
    // Its base is Behaviour, not Selectable, so the interactable flag, transition and colours of
    // the other controls are not among its fields.
    TypeBuilder<ScrollRect, Behaviour>("Engine.ScrollRect")
        .Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical)
        .Field("_movementType", &ScrollRect::_movementType)
        .Field("_elasticity", &ScrollRect::_elasticity)
        .Field("_inertia", &ScrollRect::_inertia)
        .Field("_decelerationRate", &ScrollRect::_decelerationRate)
        .Field("onValueChanged", &ScrollRect::_onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Done();
    // Writing _text directly neither cuts it to _characterLimit nor raises the value-changed
    // event; both belong to SetText. With a limit of 4, "abcdef" stays whole when written as a
    // field but becomes "abcd" through SetText. SetText has a single version and needs no cast.
    // focused_ isn't registered, since it is the state of a running edit, reached through
    // ActivateInputField and DeactivateInputField.
    TypeBuilder<InputField, Selectable>("Engine.InputField")
        .Field("_text", &InputField::_text)
        .Field("_characterLimit", &InputField::_characterLimit)
        .Field("_contentType", &InputField::_contentType)
        .Field("_textComponent", &InputField::_textComponent)
        .Field("_placeholder", &InputField::_placeholder)
        .Field("onEndEdit", &InputField::_onEndEdit)
        .Field("onValueChanged", &InputField::_onValueChanged)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Done();
    TypeBuilder<EventSystem, Behaviour>("Engine.EventSystem")
        .Field("_pixelDragThreshold", &EventSystem::_pixelDragThreshold)
        .Done();
}

// Wraps the three void functions so that one constant can trigger them. Within them a base
// registered here comes before the types built on it, such as Selectable before Button; keep new
// types in that order.
bool RegisterComponents() {
    RegisterLayout();
    RegisterGraphics();
    RegisterControls();
    return true;
}

// Builds a font from the bytes of an asset. The result carries either the font with an empty error
// text, or a null asset with the text that FromMemory left.
AssetLoadResult LoadFont(const AssetSource& source) {
    std::string error;
    // The bytes are copied into a new vector, which is handed over as a temporary, so the source's
    // own storage is left alone. The error text is filled in through the pointer.
    auto font = Font::FromMemory(std::vector<uint8_t>(source.bytes.begin(), source.bytes.end()), source.path, &error);
    if (!font) return {nullptr, error};
    return {font, {}};
}

// These constants exist for the side effects of their initialisers. Within one source file they
// run in order of definition, so enums come first, then records, then components. The language
// fixes no order against such constants in other source files.
const bool kEnums = RegisterEnums();
const bool kRecords = RegisterRecords();
const bool kComponents = RegisterComponents();
// Pairs the key "font" with LoadFont; this line is what connects the function, which nothing else
// in the file calls.
const bool kFontLoader = ContentLoaders::Register("font", LoadFont);

}  // namespace
}  // namespace engine
