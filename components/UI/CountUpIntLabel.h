#pragma once

#include <string>
#include <utility>

#include "components/UI/CountUpLabel.h"
#include "foundation/Extensions/ActionExtensions.h"

/// An integer label: a count can call back at its end.
template <class Label>
class CountUpIntLabel : public CountUpLabel<Label, int> {
public:
    using typename CountUpLabel<Label, int>::Action;

    void CountUpAnimation(const std::string& format, int toValue, float duration) {
        this->StartCount(format, toValue, duration, ActionExtensions::EmptyAction);
    }

    /// On an inactive label the target is shown and stored, and the callback called, at once.
    void CountUpAnimation(const std::string& format, int toValue, float duration, Action callback) {
        this->StartCount(format, toValue, duration, std::move(callback));
    }
};
