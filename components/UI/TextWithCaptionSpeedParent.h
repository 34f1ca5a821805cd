#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

/// A label that reveals its text character by character on real time, at a fixed interval per character
/// (characters counted in UTF-16 units). A new reveal replaces a running one and its pending callback.
class TextWithCaptionSpeedParent : public engine::Text {
    ENGINE_TYPE_NAME("TextWithCaptionSpeedParent")

public:
    using Action = std::function<void()>;

    TextWithCaptionSpeedParent();

    bool IsChangingCaption() const { return isChangingCaption; }
    /// Seconds for the whole text.
    float TimeUnitlDisplay() const { return timeUntilDisplay; }

    // Forms without a text reveal the label's current text; forms with an interval store it first.
    void BeginChangingCaption(const std::string& text, float intervalForCharacterDisplay);
    void BeginChangingCaption(const std::string& text, float intervalForCharacterDisplay, Action callback);
    /// The label is not changed before the next frame.
    void BeginChangingCaption(const std::string& text, Action callback);
    void BeginChangingCaption(float intervalForCharacterDisplay);
    void BeginChangingCaption(float intervalForCharacterDisplay, Action callback);
    void BeginChangingCaption(Action callback);
    void BeginChangingCaption(const std::string& text);
    void BeginChangingCaption();

    /// Ends at once: the end event, then this reveal's callback (once), then the whole text.
    void ImmidiateEnd();

    void Update() override;

    engine::BindableEvent<> onEndChangingCaption;
    float intervalForCharacterDisplay = 0.05f;

protected:
    /// Shows the text with only its first displayCharacterCount characters visible.
    virtual void UpdateText(const std::string& currentText, int displayCharacterCount) = 0;

    /// Bytes of the UTF-8 text that hold its first units UTF-16 units (a pair is not split).
    static size_t ByteOffsetOfUnits(const std::string& text, int units);

private:
    bool isChangingCaption = false;
    float timeUntilDisplay = 0;
    std::string currentText;
    float timeElapsed = 1;
    int32_t lastUpdateCharacter = -1;
    int32_t textLength = 0;
    Action callback;
};
