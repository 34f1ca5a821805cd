/*
 * Edits a single string from key presses while focused, and shows it through a label and a
 * placeholder. Selection or a left click gives focus; Return, deselection or disabling takes it
 * away and reports the end of the edit. Each frame Update collects the pressed keys and passes
 * them to Append, which filters them by content type and hands the result to SetText. SetText
 * applies the length limit, refreshes the label and reports a change.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/TextLayout.h"

namespace engine {
namespace {

// Characters above 0xFFFF take a surrogate pair in UTF-16 and so count as two towards the limit.
size_t Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead byte carries the high bits and each following byte six more: 0xE9 becomes 0xC3
        // 0xA9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

/// Keeps at most `limit` UTF-16 units (all of it for 0), never splitting a character.
std::string Cut(const std::string& text, int limit) {
    if (limit <= 0) return text;
    std::string out;
    size_t units = 0;
    for (char32_t c : detail::DecodeUtf8(text)) {
        units += Utf16Units(c);
        // Stops before a character that does not fit whole. With a limit of 3, a letter and a
        // character above 0xFFFF use all three units, and anything after them is dropped.
        if (units > static_cast<size_t>(limit)) break;
        out += EncodeUtf8(c);
    }
    return out;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::string cut = Cut(text, _characterLimit);
    // Compared after cutting, so text that only adds characters beyond the limit raises no event.
    if (cut == _text) return;
    _text = std::move(cut);
    // The label is refreshed before the listeners run, so they find it already showing the new
    // text.
    UpdateLabel();
    _onValueChanged.Invoke(_text);
}

// Does not shorten the current text; the limit is applied by the next SetText or when the field is
// enabled.
void InputField::CharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }

void InputField::TextComponent(Text* text) {
    _textComponent.Reset(text);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) label->SetText(_text);
    // The placeholder shows only while the text is empty.
    if (Graphic* p = _placeholder.Get()) p->Enabled(_text.empty());
}

bool InputField::Accepts(char32_t c) const {
    // Control characters are refused for every content type. Only Append asks this method, so text
    // set from code through SetText is not filtered.
    if (c < 0x20) return false;
    switch (_contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && _text.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && _text.empty()) ||
                   (c == '.' && _text.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::Append(std::string_view typed) {
    std::string next = _text;
    for (char32_t c : detail::DecodeUtf8(typed)) {
        if (Accepts(c)) next += EncodeUtf8(c);
    }
    // Going through SetText once applies the limit and raises at most one change event for the
    // whole batch.
    SetText(next);
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that deactivates the field again returns early and
    // the end of an edit is reported once.
    focused_ = false;
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Written directly, so cutting the text here raises no change event, unlike SetText.
    _text = Cut(_text, _characterLimit);
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        // Other keys pressed in the same frame as Return are not typed.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        // Decoded first so that a whole character is removed and not just the last byte of its
        // UTF-8 sequence.
        auto chars = detail::DecodeUtf8(_text);
        chars.pop_back();
        std::string next;
        for (char32_t c : chars) next += EncodeUtf8(c);
        SetText(next);
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    std::string typed;
    for (int k = 0; k <= 9; ++k) {
        // Relies on the digit key codes being consecutive, as the loop below does for the letters.
        // Keys pressed in the same frame are added as digits, then letters, then a space, whatever
        // order they were pressed in. Shift affects letters only.
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k))) {
            typed.push_back(static_cast<char>('0' + k));
        }
    }
    for (int k = 0; k < 26; ++k) {
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + k))) {
            typed.push_back(static_cast<char>((shift ? 'A' : 'a') + k));
        }
    }
    if (Input::GetKeyDown(KeyCode::Space)) typed.push_back(' ');
    if (!typed.empty()) Append(typed);
}

}  // namespace engine
