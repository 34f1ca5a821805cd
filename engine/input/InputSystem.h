#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class ScriptedInput;

/// One raw input event in screen pixels (origin at the bottom left).
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        KeyDown,
        KeyUp
    };
    Type type = Type::PointerMove;
    Vector2 position;
    /// Mouse button for pointer events, finger id for touches.
    int id = 0;
    KeyCode key = KeyCode::None;
};

/// The input state of one engine: events queue up between frames and are applied at the frame's input phase.
/// The window, scripted input and tests all feed it through Queue.
class InputSystem : public EngineService {
public:
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    /// The current engine's input (made on first use).
    static InputSystem& Current();

    void Queue(const InputEvent& event);
    void PointerDown(Vector2 position, int button = 0);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, int button = 0);
    void TouchBegan(int finger, Vector2 position);
    void TouchMoved(int finger, Vector2 position);
    void TouchEnded(int finger, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down now, up in the following frame.
    void PressKey(KeyCode key);
    /// A sensor reading that replaces the screen-derived orientation; nothing goes back to the screen's.
    void SetDeviceOrientation(std::optional<engine::DeviceOrientation> orientation);

    /// Runs a script from the next frame on, replacing any script still running.
    void Play(ScriptedInput script);
    /// True once every step of the script has reached the input state.
    bool ScriptFinished() const;

    /// Applies what arrived since the last frame; the engine calls it at the input phase.
    void Sample();

    // The sampled state, read through Input.
    bool Button(int button) const;
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    Vector2 PointerPosition() const { return pointer_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool MultiTouch() const { return multiTouch_; }
    void MultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool Key(KeyCode key) const;
    bool KeyWentDown(KeyCode key) const;
    bool KeyWentUp(KeyCode key) const;
    bool AnyKeyHeld() const { return keys_.any(); }
    bool AnyKeyWentDown() const { return keysDown_.any(); }
    engine::DeviceOrientation Orientation() const { return orientation_; }

private:
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& event);
    void RunScript();

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

    Engine& engine_;
    Engine::HookId hook_ = 0;
    std::vector<InputEvent> queue_;
    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> down_{};
    std::array<bool, kMouseButtons> up_{};
    Vector2 pointer_;
    std::vector<Touch> touches_;
    std::optional<int> primaryFinger_;
    bool multiTouch_ = true;
    std::bitset<kKeys> keys_;
    std::bitset<kKeys> keysDown_;
    std::bitset<kKeys> keysUp_;
    std::optional<engine::DeviceOrientation> sensor_;
    engine::DeviceOrientation orientation_ = engine::DeviceOrientation::Portrait;

    struct ScriptRun;
    std::unique_ptr<ScriptRun> script_;
};

}  // namespace engine
