/*
 * Answers static polling calls by forwarding each one to the current InputSystem, and keeps no
 * state of its own. The system is fetched anew on every call, so a change of current system takes
 * effect at once. Only GetTouch adds a check, on its index.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetMouseButton(int button) { return InputSystem::Current().Button(button); }
bool Input::GetMouseButtonDown(int button) { return InputSystem::Current().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Current().ButtonUp(button); }
Vector3 Input::MousePosition() { return {InputSystem::Current().PointerPosition()}; }

int Input::TouchCount() { return static_cast<int>(InputSystem::Current().Touches().size()); }

Touch Input::GetTouch(int index) {
    // With two touches, indices 0 and 1 pass and 2 throws. Negative values are rejected before the
    // cast to size_t below, which would turn them into huge indices.
    const auto& touches = InputSystem::Current().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is outside the " +
                                std::to_string(touches.size()) + " touches of this frame");
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::MultiTouchEnabled() { return InputSystem::Current().MultiTouch(); }
void Input::MultiTouchEnabled(bool enabled) { InputSystem::Current().MultiTouch(enabled); }

bool Input::GetKey(KeyCode key) { return InputSystem::Current().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Current().KeyWentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Current().KeyWentUp(key); }
bool Input::AnyKey() { return InputSystem::Current().AnyKeyHeld(); }
bool Input::AnyKeyDown() { return InputSystem::Current().AnyKeyWentDown(); }

// Inside Input the method's name hides the enum's, so the return type is spelled with its
// namespace, as in the class.
engine::DeviceOrientation Input::DeviceOrientation() { return InputSystem::Current().Orientation(); }

}  // namespace engine
