/*
 * Turns queued pointer, touch and key events into per-frame input state. The feeding calls only
 * append to queue_; once a frame the hook runs Sample, which clears the last frame's edges, lets
 * RunScript append the script steps that are due, then applies the queue in order until Apply
 * refuses an event. The refused event and everything behind it wait, so the press and release of
 * one button or key land in different frames. The primary finger also drives pointer_ and button
 * 0, so touch and mouse share that state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// Callers check ValidKey first: Count lies past the last bit of the key bitsets, and None is not a
// key.
size_t KeyIndex(KeyCode key) {
    // The back key and Escape are one key: phones send the first, desktops the second.
    if (key == KeyCode::Back) key = KeyCode::Escape;
    return static_cast<size_t>(key);
}

bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

engine::DeviceOrientation FromScreen() {
    switch (Screen::Orientation()) {
        case ScreenOrientation::PortraitUpsideDown:
            return engine::DeviceOrientation::PortraitUpsideDown;
        case ScreenOrientation::LandscapeLeft:
            return engine::DeviceOrientation::LandscapeLeft;
        case ScreenOrientation::LandscapeRight:
            return engine::DeviceOrientation::LandscapeRight;
        default:
            return engine::DeviceOrientation::Portrait;
    }
}

}  // namespace

// Progress of one script. fired runs parallel to the script's steps and remaining counts its false
// entries, so the two must change together.
struct InputSystem::ScriptRun {
    ScriptedInput script;
    std::vector<bool> fired;
    size_t remaining = 0;
    bool started = false;
    int64_t startFrame = 0;
    double startTime = 0;
};

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    // The hook captures this, so the destructor has to remove it.
    hook_ = engine_.AddHook(frame::kInputSample, [this] { Sample(); });
}

InputSystem::~InputSystem() { engine_.RemoveHook(hook_); }

InputSystem& InputSystem::Current() { return Engine::Current().Service<InputSystem>(); }

void InputSystem::Queue(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::PointerDown(Vector2 position, int button) {
    Queue({InputEvent::Type::PointerDown, position, button, KeyCode::None});
}
void InputSystem::PointerMove(Vector2 position) { Queue({InputEvent::Type::PointerMove, position, 0, KeyCode::None}); }
void InputSystem::PointerUp(Vector2 position, int button) {
    Queue({InputEvent::Type::PointerUp, position, button, KeyCode::None});
}
void InputSystem::TouchBegan(int finger, Vector2 position) {
    Queue({InputEvent::Type::TouchBegan, position, finger, KeyCode::None});
}
void InputSystem::TouchMoved(int finger, Vector2 position) {
    Queue({InputEvent::Type::TouchMoved, position, finger, KeyCode::None});
}
void InputSystem::TouchEnded(int finger, Vector2 position) {
    Queue({InputEvent::Type::TouchEnded, position, finger, KeyCode::None});
}
void InputSystem::KeyDown(KeyCode key) { Queue({InputEvent::Type::KeyDown, {}, 0, key}); }
void InputSystem::KeyUp(KeyCode key) { Queue({InputEvent::Type::KeyUp, {}, 0, key}); }
// Both events are queued at once; Apply refuses the release while keysDown_ is still set. Two
// calls in a row for a free key take four frames: down, up, down, up.
void InputSystem::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

// Only stored here; Orientation() changes at the next Sample. A script's orientation step writes
// the same field, so the later of the two wins.
void InputSystem::SetDeviceOrientation(std::optional<engine::DeviceOrientation> orientation) { sensor_ = orientation; }

void InputSystem::Play(ScriptedInput script) {
    script_ = std::make_unique<ScriptRun>();
    // The steps are counted before the move below, which may leave script empty. Events that a
    // replaced script has already queued stay in queue_ and are still applied.
    script_->fired.assign(script.Steps().size(), false);
    script_->remaining = script.Steps().size();
    script_->script = std::move(script);
}

// A fired step may still be waiting in the queue, so that must be empty too; events from other
// sources count as well.
bool InputSystem::ScriptFinished() const { return (!script_ || script_->remaining == 0) && queue_.empty(); }

bool InputSystem::Button(int button) const { return button >= 0 && button < kMouseButtons && held_[button]; }
bool InputSystem::ButtonDown(int button) const { return button >= 0 && button < kMouseButtons && down_[button]; }
bool InputSystem::ButtonUp(int button) const { return button >= 0 && button < kMouseButtons && up_[button]; }

bool InputSystem::Key(KeyCode key) const { return ValidKey(key) && keys_.test(KeyIndex(key)); }
bool InputSystem::KeyWentDown(KeyCode key) const { return ValidKey(key) && keysDown_.test(KeyIndex(key)); }
bool InputSystem::KeyWentUp(KeyCode key) const { return ValidKey(key) && keysUp_.test(KeyIndex(key)); }

void InputSystem::RunScript() {
    if (!script_ || script_->remaining == 0) return;
    auto& run = *script_;
    const auto& clock = engine_.GetClock();
    // The origin is taken at the first sample after Play, so frame 0 fires right then. If that
    // sample has frame count 10, a step at frame 2 fires at 12.
    if (!run.started) {
        run.started = true;
        run.startFrame = clock.frameCount;
        run.startTime = clock.unscaledTime;
    }
    const auto frame = static_cast<double>(clock.frameCount - run.startFrame);
    const double elapsed = clock.unscaledTime - run.startTime;
    const auto& steps = run.script.Steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        // Steps need not be sorted by time, so the whole list is scanned. Those that fall due
        // together are queued in list order.
        if (run.fired[i]) continue;
        const auto& step = steps[i];
        // The tolerances accept a time that rounding left just above the current one, which would
        // otherwise slip a frame. A fractional frame waits for the next whole one: 3.33 fires at
        // frame 4.
        bool due = step.unit == ScriptedInput::Unit::Frames ? step.at <= frame + 1e-9 : step.at <= elapsed + 1e-6;
        if (!due) continue;
        run.fired[i] = true;
        --run.remaining;
        if (step.event) Queue(*step.event);
        // Orientation bypasses the queue, so it shows in this frame even when input events are
        // held back.
        if (step.orientation) sensor_ = step.orientation;
    }
}

void InputSystem::Sample() {
    // Apply reads the edges to decide what must wait, so they have to be cleared before the queue
    // is applied.
    down_.fill(false);
    up_.fill(false);
    keysDown_.reset();
    keysUp_.reset();
    // A finished touch stays listed until the next sample, so readers get one frame to see its
    // last phase.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    RunScript();

    // Stopping at the first refusal keeps the order. Given down A, up A, down B, this frame
    // applies the first and the next frame the other two.
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    orientation_ = sensor_ ? *sensor_ : FromScreen();
}

bool InputSystem::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    // Returning false leaves the state untouched, so the event can be tried again. A button that
    // is already held, or out of range, only moves the pointer.
    auto pressButton = [this](int b, Vector2 p) {
        bool valid = b >= 0 && b < kMouseButtons;
        if (valid && !held_[b] && up_[b]) return false;
        pointer_ = p;
        if (!valid || held_[b]) return true;
        held_[b] = true;
        down_[b] = true;
        return true;
    };
    auto releaseButton = [this](int b, Vector2 p) {
        if (b < 0 || b >= kMouseButtons || !held_[b]) {
            pointer_ = p;
            return true;
        }
        // The release waits with its position, so even a quick click is held for a frame.
        if (down_[b]) return false;
        pointer_ = p;
        held_[b] = false;
        up_[b] = true;
        return true;
    };
    auto findTouch = [this](int finger) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [finger](const Touch& t) { return t.fingerId == finger; });
    };

    switch (e.type) {
        case Type::PointerDown:
            return pressButton(e.id, e.position);
        case Type::PointerUp:
            return releaseButton(e.id, e.position);
        case Type::PointerMove:
            pointer_ = e.position;
            return true;
        case Type::TouchBegan: {
            auto it = findTouch(e.id);
            if (it != touches_.end()) {
                // The same finger ended this frame: its new touch starts next frame.
                return it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
            }
            bool first = !primaryFinger_;
            // With multi-touch off, a further finger is consumed without being listed, so its
            // later moves and end find no touch and are ignored.
            if (!first && !multiTouch_) return true;
            if (first) {
                // Tested before anything changes: with up_[0] clear, pressButton cannot refuse, so
                // its result needs no check.
                if (up_[0]) return false;
                primaryFinger_ = e.id;
                pressButton(0, e.position);
            }
            touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
            return true;
        }
        case Type::TouchMoved: {
            auto it = findTouch(e.id);
            if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                return true;
            // Several moves in one frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // A touch that began this frame keeps Began, or readers would miss its start.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (primaryFinger_ == e.id) pointer_ = e.position;
            return true;
        }
        case Type::TouchEnded:
        case Type::TouchCanceled: {
            auto it = findTouch(e.id);
            if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                return true;
            if (it->phase == TouchPhase::Began) return false;
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            it->phase = e.type == Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            // The next new touch becomes the primary finger; fingers already down do not take
            // over.
            if (primaryFinger_ == e.id) {
                primaryFinger_.reset();
                releaseButton(0, e.position);
            }
            return true;
        }
        case Type::KeyDown: {
            if (!ValidKey(e.key)) return true;
            size_t k = KeyIndex(e.key);
            // A repeated down for a held key sets no new edge.
            if (keys_.test(k)) return true;
            if (keysUp_.test(k)) return false;
            keys_.set(k);
            keysDown_.set(k);
            return true;
        }
        case Type::KeyUp: {
            if (!ValidKey(e.key)) return true;
            size_t k = KeyIndex(e.key);
            if (!keys_.test(k)) return true;
            if (keysDown_.test(k)) return false;
            keys_.reset(k);
            keysUp_.set(k);
            return true;
        }
    }
    return true;
}

}  // namespace engine
