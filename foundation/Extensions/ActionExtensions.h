#pragma once

#include <functional>

/// Shared do-nothing callbacks: the defaults wherever a callback is left out, so that no code calls an empty one.
class ActionExtensions {
public:
    static inline const std::function<void()> EmptyAction = [] {};
    static inline const std::function<void(int)> EmptyActionInt = [](int) {};
    static inline const std::function<void(float)> EmptyActionFloat = [](float) {};
    static inline const std::function<void(bool)> EmptyActionBool = [](bool) {};

    /// The callback itself, or the shared do-nothing one when it is empty.
    static std::function<void()> OrEmpty(std::function<void()> fn) {
        if (!fn) return EmptyAction;
        return fn;
    }
    static std::function<void(int)> OrEmpty(std::function<void(int)> fn) {
        if (!fn) return EmptyActionInt;
        return fn;
    }
    static std::function<void(float)> OrEmpty(std::function<void(float)> fn) {
        if (!fn) return EmptyActionFloat;
        return fn;
    }
    static std::function<void(bool)> OrEmpty(std::function<void(bool)> fn) {
        if (!fn) return EmptyActionBool;
        return fn;
    }
};
