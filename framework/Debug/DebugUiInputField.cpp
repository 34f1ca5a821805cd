/*
 * Turns typed text into an integer within a range. Init stores the range and the callback, then
 * hooks the field's end of edit; from there the text is parsed, SetNumber clamps and shows it, and
 * the callback receives the clamped number.
 */
#include "framework/Debug/DebugUiInputField.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace MyLib::Debug {
namespace {

// Divides by ten until one digit is left: 250, 25, 2 gives 3. Zero and negative values give 1.
int DecimalDigits(int max) {
    int digits = 1;
    for (long long v = max; v >= 10; v /= 10) ++digits;
    return digits;
}

const bool kRegistered = engine::TypeBuilder<DebugUiInputField, engine::Behaviour>(DebugUiInputField::kTypeName).Done();

}  // namespace

void DebugUiInputField::Init(int min, int max, int currentValue, std::function<void(int)> onEndEdit) {
    _min = min;
    _max = max;
    _onEndEdit = std::move(onEndEdit);
    _inputField = GetComponent<engine::InputField>();
    if (!_inputField) {
        engine::Log::Error("DebugUiInputField needs an input field on " + GetSceneObject()->Path());
        return;
    }
    _inputField->CharacterLimit(DecimalDigits(max));
    engine::Ptr<DebugUiInputField> self(this);
    _inputField->OnEndEdit().AddListener([self](const std::string& value) {
        if (self) self->OnEndEdit(value);
    });
    SetNumber(currentValue);
}

void DebugUiInputField::SetNumber(int value) {
    if (value < _min) value = _min;
    if (value > _max) value = _max;
    _number = value;
    if (_inputField) _inputField->SetText(std::to_string(_number));
}

void DebugUiInputField::OnEndEdit(const std::string& value) {
    int parsed = 0;
    const char* begin = value.data();
    const char* end = begin + value.size();
    // Surrounding white space and a leading plus sign are accepted, as the managed integer parser does.
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end != begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars takes a minus but no plus, so the plus is skipped; in "+-5" it stays and parsing
    // fails.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, parsed);
    // Text that is empty, has trailing characters or overflows int becomes the minimum, so
    // 99999999999 gives _min, not _max.
    if (ec != std::errc() || ptr != end || begin == end) parsed = _min;
    SetNumber(parsed);
    if (_onEndEdit) _onEndEdit(_number);
}

}  // namespace MyLib::Debug
