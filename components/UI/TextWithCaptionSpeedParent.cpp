#include "components/UI/TextWithCaptionSpeedParent.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

using Parent = TextWithCaptionSpeedParent;

const bool kRegistered = engine::TypeBuilder<Parent, engine::Text>(Parent::kTypeName)
                             .Field("onEndChangingCaption", &Parent::onEndChangingCaption)
                             .Field("intervalForCharacterDisplay", &Parent::intervalForCharacterDisplay)
                             .Method("BeginChangingCaption",
                                     static_cast<void (Parent::*)(const std::string&)>(&Parent::BeginChangingCaption))
                             .Method("ImmidiateEnd", &Parent::ImmidiateEnd)
                             .Done();

// Length of the byte sequence a UTF-8 lead byte starts, and how many UTF-16 units that code point takes.
struct CodePoint {
    size_t bytes;
    int units;
};

CodePoint At(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t bytes = 1;
    if (lead >= 0xF0) {
        bytes = 4;
    } else if (lead >= 0xE0) {
        bytes = 3;
    } else if (lead >= 0xC0) {
        bytes = 2;
    }
    if (i + bytes > text.size()) bytes = text.size() - i;
    return {bytes, bytes == 4 ? 2 : 1};
}

int Utf16Length(const std::string& text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const CodePoint cp = At(text, i);
        units += cp.units;
        i += cp.bytes;
    }
    return units;
}

}  // namespace

TextWithCaptionSpeedParent::TextWithCaptionSpeedParent() : callback(ActionExtensions::EmptyAction) {}

size_t TextWithCaptionSpeedParent::ByteOffsetOfUnits(const std::string& text, int units) {
    size_t i = 0;
    int taken = 0;
    while (i < text.size()) {
        const CodePoint cp = At(text, i);
        if (taken + cp.units > units) break;
        taken += cp.units;
        i += cp.bytes;
    }
    return i;
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& text, float interval) {
    BeginChangingCaption(text, interval, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& text, float interval, Action done) {
    intervalForCharacterDisplay = interval;
    BeginChangingCaption(text, std::move(done));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& text, Action done) {
    isChangingCaption = true;
    currentText = text;
    callback = ActionExtensions::OrEmpty(std::move(done));
    textLength = Utf16Length(text);
    timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(textLength);
    timeElapsed = static_cast<float>(engine::Time::RealtimeSinceStartup());
    lastUpdateCharacter = -1;
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval) { BeginChangingCaption(GetText(), interval); }

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval, Action done) {
    BeginChangingCaption(GetText(), interval, std::move(done));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(Action done) { BeginChangingCaption(GetText(), std::move(done)); }

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& text) {
    BeginChangingCaption(text, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption() {
    BeginChangingCaption(GetText(), ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::Update() {
    Text::Update();
    if (!isChangingCaption) return;
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // A text with no time to show (empty, or an interval of 0) is shown whole at once.
    const float progress = timeUntilDisplay > 0 ? engine::Mathf::Clamp01((now - timeElapsed) / timeUntilDisplay) : 1.0f;
    const int n = static_cast<int>(progress * static_cast<float>(textLength));
    if (n == lastUpdateCharacter) return;
    UpdateText(currentText, n);
    lastUpdateCharacter = n;
    if (n == textLength) ImmidiateEnd();
}

void TextWithCaptionSpeedParent::ImmidiateEnd() {
    isChangingCaption = false;
    onEndChangingCaption.Invoke();
    auto done = std::exchange(callback, ActionExtensions::EmptyAction);
    done();
    SetText(currentText);
}
