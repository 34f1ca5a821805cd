#pragma once

#include <functional>

/// Shared do-nothing callbacks: the defaults wherever a callback is left out, so that no code calls an empty one.
class ActionExtensions {
public:
    static inline const std::function<void()> EmptyAction = [] {};
    static inline const std::function<void(int)> EmptyActionInt = [](int) {};
    static inline const std::function<void(float)> EmptyActionFloat = [](float) {};
    static inline const std::function<void(bool)> EmptyActionBool = [](bool) {};
};
