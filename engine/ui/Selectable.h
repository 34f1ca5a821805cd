#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

/// How a control shows its state on its target graphic.
enum class Transition { None, ColorTint, SpriteSwap, Animation };

/// Tints of the colour-tint transition; the renderer tint fades to the state's colour times the multiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    /// Seconds, on unscaled time.
    float fadeDuration = 0.1f;
};

/// Sprites of the sprite-swap transition (the normal state shows the image's own sprite).
struct SpriteState {
    Ptr<Sprite> highlightedSprite;
    Ptr<Sprite> pressedSprite;
    Ptr<Sprite> selectedSprite;
    Ptr<Sprite> disabledSprite;
};

/// Animator triggers of the animation transition.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

/// The base of UI controls: an interactable flag (combined with the canvas groups above) and a visible
/// transition between the normal, highlighted, pressed, selected and disabled states.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_TYPE_NAME("Engine.Selectable")
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return _interactable; }
    void Interactable(bool value);
    /// The own flag and every canvas group above.
    bool IsInteractable() const;
    engine::Transition Transition() const { return _transition; }
    void Transition(engine::Transition transition);
    ColorBlock Colors() const { return _colors; }
    void Colors(const ColorBlock& colors);
    /// The graphic transitions act on; the graphic on the same object unless set.
    Graphic* TargetGraphic() const;
    void TargetGraphic(Graphic* graphic);
    /// The target graphic when it is an image.
    engine::Image* Image() const;

    SelectionState CurrentSelectionState() const;
    /// Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool _interactable = true;
    engine::Transition _transition = engine::Transition::ColorTint;
    ColorBlock _colors;
    engine::SpriteState _spriteState;
    engine::AnimationTriggers _animationTriggers;
    Ptr<Graphic> _targetGraphic;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState applied_ = SelectionState::Normal;
    bool appliedOnce_ = false;
};

}  // namespace engine
