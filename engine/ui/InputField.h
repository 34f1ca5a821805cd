#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

/// A one-line text entry. Pressing it focuses it; typed keys (letters, digits, space, backspace) edit the
/// text while focused; Return, a press elsewhere or deactivation ends the edit and raises the end-edit event
/// with the text. The text shows through a label, or the placeholder while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE_NAME("Engine.InputField")
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    const std::string& GetText() const { return _text; }
    /// Cut to the character limit; raises the value-changed event when the text changes.
    void SetText(const std::string& text);
    /// In UTF-16 units; 0 means no limit.
    int CharacterLimit() const { return _characterLimit; }
    void CharacterLimit(int limit);
    void SetContentType(ContentType type) { _contentType = type; }
    Text* TextComponent() const { return _textComponent.Get(); }
    void TextComponent(Text* text);
    bool IsFocused() const { return focused_; }

    void ActivateInputField();
    /// Ends the edit (raising the end-edit event) when focused.
    void DeactivateInputField();
    /// Types text at the end as if entered: filtered by the content type and cut to the limit.
    void Append(std::string_view typed);

    BindableEvent<std::string>& OnEndEdit() { return _onEndEdit; }
    BindableEvent<std::string>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ptr<Text> _textComponent;
    Ptr<Graphic> _placeholder;
    BindableEvent<std::string> _onEndEdit;
    BindableEvent<std::string> _onValueChanged;

private:
    bool Accepts(char32_t c) const;
    void UpdateLabel();

    bool focused_ = false;
};

}  // namespace engine
