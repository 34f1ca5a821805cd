#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

/// A malformed input script: the message names the source and the step.
class ScriptedInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A timeline of pointer, touch, key and orientation input for tests and the headless runner. Times count
/// from the start of the script: frame 0 and 0 seconds are the first frame after it starts to play. Points are
/// screen pixels with the origin at the bottom left. Build it by chaining (AtFrame(2).Press(p).AtFrame(5)
/// .Release(p)) or load it from JSON:
///
///     {"steps": [{"frame": 2, "press": [100, 200]}, {"frame": 3, "move": [120, 200]},
///                {"frame": 5, "release": [120, 200]}, {"time": 1.5, "key": "Escape"},
///                {"frame": 8, "drag": {"from": [0, 0], "to": [50, 50], "over": 10}},
///                {"frame": 9, "press": [10, 10], "finger": 0}, {"frame": 9, "orientation": "FaceUp"}]}
///
/// A step gives "frame" or "time" (seconds); "button" picks a mouse button and "finger" makes it a touch.
class ScriptedInput {
public:
    enum class Unit { Frames, Seconds };
    struct Step {
        Unit unit = Unit::Frames;
        double at = 0;
        std::optional<InputEvent> event;
        std::optional<engine::DeviceOrientation> orientation;
    };

    ScriptedInput& AtFrame(int frame);
    ScriptedInput& AtSeconds(double seconds);

    ScriptedInput& Press(Vector2 point, int button = 0);
    ScriptedInput& Move(Vector2 point);
    ScriptedInput& Release(Vector2 point, int button = 0);
    /// Press at `from` now, moves spread evenly over `over` (frames or seconds, as the cursor counts), release at
    /// `to` at the end; the cursor ends there. `moves` defaults to one per frame.
    ScriptedInput& Drag(Vector2 from, Vector2 to, double over, int moves = 0);
    ScriptedInput& TouchBegin(int finger, Vector2 point);
    ScriptedInput& TouchMove(int finger, Vector2 point);
    ScriptedInput& TouchEnd(int finger, Vector2 point);
    /// Down now, up a frame later.
    ScriptedInput& Key(KeyCode key);
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& Orientation(engine::DeviceOrientation orientation);

    const std::vector<Step>& Steps() const { return steps_; }
    bool Empty() const { return steps_.empty(); }

    /// Throws ScriptedInputError naming `source` and the step at fault.
    static ScriptedInput Parse(std::string_view json, std::string_view source = "input script");
    static ScriptedInput LoadFromFile(const std::string& path);

private:
    friend class ScriptStepReader;

    ScriptedInput& Add(InputEvent event);
    ScriptedInput& AddAt(double at, InputEvent event);
    ScriptedInput& DragWith(InputEvent::Type down, InputEvent::Type move, InputEvent::Type up, int id, Vector2 from,
                            Vector2 to, double over, int moves);

    std::vector<Step> steps_;
    Unit unit_ = Unit::Frames;
    double at_ = 0;
};

}  // namespace engine
