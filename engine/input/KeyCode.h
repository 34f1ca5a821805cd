#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Keys the game can ask about. Back is the device's back key, which desktop Escape also is.
enum class KeyCode {
    None,
    Escape,
    Back,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

std::string_view ToString(KeyCode key);
/// The key of a name as ToString writes it ("Escape", "A", "Alpha1", "F5"); nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The key of a windowing-library key code (SDL keycodes); None for keys the game does not know.
KeyCode KeyCodeFromWindowKey(int windowKey);

}  // namespace engine
