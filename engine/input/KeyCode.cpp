/*
 * Translates between KeyCode values, their names and SDL keycodes. One table, indexed by the enum
 * value, serves both name directions. Letters, digits and function keys are mapped by their
 * distance from the start of their run, the other keys one by one. Unknown input is not an error
 * here: it gives "None", an empty optional or KeyCode::None.
 */
#include "engine/input/KeyCode.h"

#include <SDL_keycode.h>

#include <array>
#include <string>

namespace engine {
namespace {

// The order must follow KeyCode exactly. A name too many fails to compile, but one too few leaves
// the last entry empty and a swapped pair gives wrong names, both silently.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",      "Escape",     "Back",    "Return",    "Space",     "Backspace",  "Tab",         "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Alpha0",  "Alpha1",    "Alpha2",    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",    "Alpha7",     "Alpha8",  "Alpha9",    "A",         "B",          "C",           "D",
    "E",         "F",          "G",       "H",         "I",         "J",          "K",           "L",
    "M",         "N",          "O",       "P",         "Q",         "R",          "S",           "T",
    "U",         "V",          "W",       "X",         "Y",         "Z",          "F1",          "F2",
    "F3",        "F4",         "F5",      "F6",        "F7",        "F8",         "F9",          "F10",
    "F11",       "F12",
};

// Right only while A to Z, Alpha0 to Alpha9 and F1 to F12 each stay unbroken and in order in
// KeyCode.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

}  // namespace

std::string_view ToString(KeyCode key) {
    // A negative value becomes a huge index, so one comparison covers both ends.
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

// The match is exact, case included. "None" is found like the other names and gives KeyCode::None,
// not nullopt, so a caller that needs a real key must test for both.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

KeyCode KeyCodeFromWindowKey(int windowKey) {
    // SDL uses lower-case ASCII for letter keycodes: SDLK_c is 2 past SDLK_a and gives C.
    if (windowKey >= SDLK_a && windowKey <= SDLK_z) return Offset(KeyCode::A, windowKey - SDLK_a);
    if (windowKey >= SDLK_0 && windowKey <= SDLK_9) return Offset(KeyCode::Alpha0, windowKey - SDLK_0);
    if (windowKey >= SDLK_F1 && windowKey <= SDLK_F12) return Offset(KeyCode::F1, windowKey - SDLK_F1);
    switch (windowKey) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
