/*
 * Builds a list of timed input steps, by chained calls or from JSON, for InputSystem to play. at_
 * and unit_ form a cursor: AtFrame and AtSeconds set it, later calls stamp their steps with it,
 * and a drag moves it to its own end. Parse runs one ScriptStepReader per JSON step, which checks
 * the values and then uses the same building methods as chained code. The list keeps the order in
 * which steps were added, not the order of their times. The first fault in a script throws, so no
 * partial script is returned.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonValues.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Bounds that keep a script's expansion small: a drag's moves and length, and the steps of a whole script.
constexpr int kMaxMoves = 100000;
constexpr double kMaxDragSeconds = 3600.0;
// 3600 * 60 = 216000 frames. This also caps the move count DragWith chooses itself; kMaxMoves
// limits only a "moves" given in the JSON.
constexpr double kMaxDragFrames = kMaxDragSeconds * 60.0;
constexpr size_t kMaxSteps = 1000000;

constexpr std::array<std::pair<const char*, engine::DeviceOrientation>, 7> kOrientations = {{
    {"Unknown", engine::DeviceOrientation::Unknown},
    {"Portrait", engine::DeviceOrientation::Portrait},
    {"PortraitUpsideDown", engine::DeviceOrientation::PortraitUpsideDown},
    {"LandscapeLeft", engine::DeviceOrientation::LandscapeLeft},
    {"LandscapeRight", engine::DeviceOrientation::LandscapeRight},
    {"FaceUp", engine::DeviceOrientation::FaceUp},
    {"FaceDown", engine::DeviceOrientation::FaceDown},
}};

}  // namespace

// Changes the cursor for later steps only; those already added keep their own unit and time, so
// one script can mix frames and seconds.
ScriptedInput& ScriptedInput::AtFrame(int frame) {
    unit_ = Unit::Frames;
    at_ = frame;
    return *this;
}

ScriptedInput& ScriptedInput::AtSeconds(double seconds) {
    unit_ = Unit::Seconds;
    at_ = seconds;
    return *this;
}

// Takes the time apart from the cursor, so DragWith can spread its steps while at_ still holds the
// start.
ScriptedInput& ScriptedInput::AddAt(double at, InputEvent event) {
    Step step;
    step.unit = unit_;
    step.at = at;
    step.event = event;
    steps_.push_back(step);
    return *this;
}

ScriptedInput& ScriptedInput::Add(InputEvent event) { return AddAt(at_, event); }

ScriptedInput& ScriptedInput::Press(Vector2 point, int button) {
    return Add({InputEvent::Type::PointerDown, point, button, KeyCode::None});
}
ScriptedInput& ScriptedInput::Move(Vector2 point) {
    return Add({InputEvent::Type::PointerMove, point, 0, KeyCode::None});
}
ScriptedInput& ScriptedInput::Release(Vector2 point, int button) {
    return Add({InputEvent::Type::PointerUp, point, button, KeyCode::None});
}
ScriptedInput& ScriptedInput::TouchBegin(int finger, Vector2 point) {
    return Add({InputEvent::Type::TouchBegan, point, finger, KeyCode::None});
}
ScriptedInput& ScriptedInput::TouchMove(int finger, Vector2 point) {
    return Add({InputEvent::Type::TouchMoved, point, finger, KeyCode::None});
}
ScriptedInput& ScriptedInput::TouchEnd(int finger, Vector2 point) {
    return Add({InputEvent::Type::TouchEnded, point, finger, KeyCode::None});
}
// Both steps carry the same time; InputSystem::Apply is what holds the release back until the next
// sample.
ScriptedInput& ScriptedInput::Key(KeyCode key) {
    KeyDown(key);
    return KeyUp(key);
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode key) { return Add({InputEvent::Type::KeyDown, {}, 0, key}); }
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) { return Add({InputEvent::Type::KeyUp, {}, 0, key}); }

ScriptedInput& ScriptedInput::Orientation(engine::DeviceOrientation orientation) {
    // The step carries no event, so playback sets the sensor value and queues nothing.
    Step step;
    step.unit = unit_;
    step.at = at_;
    step.orientation = orientation;
    steps_.push_back(step);
    return *this;
}

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, double over, int moves) {
    return DragWith(InputEvent::Type::PointerDown, InputEvent::Type::PointerMove, InputEvent::Type::PointerUp, 0, from,
                    to, over, moves);
}

ScriptedInput& ScriptedInput::DragWith(InputEvent::Type down, InputEvent::Type move, InputEvent::Type up, int id,
                                       Vector2 from, Vector2 to, double over, int moves) {
    if (!(over > 0)) over = 0;  // NaN too
    // With no count given, 10 frames give 10 moves and 0.5 seconds give 30, at 60 a second. A zero
    // length gives 1, so the press and the release share one time.
    if (moves <= 0) {
        // One per frame; clamped before the conversion, which a huge length would overflow.
        moves =
            static_cast<int>(std::clamp(std::ceil(unit_ == Unit::Frames ? over : over * 60.0), 1.0, kMaxDragFrames));
    }
    const double start = at_;
    AddAt(start, {down, from, id, KeyCode::None});
    // The last move is the release itself. A drag at frame 8 from (0, 0) to (50, 50) over 10
    // frames presses at 8, moves to (5, 5) at 9 and so on, and releases at (50, 50) at 18, which
    // makes 11 steps.
    for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(moves);
        Vector2 p = from + (to - from) * f;
        double at = start + over * i / moves;
        AddAt(at, {i == moves ? up : move, p, id, KeyCode::None});
    }
    // A chained call that sets no new time continues from the end of the drag.
    at_ = start + over;
    return *this;
}

/// Reads one step of a script into it; throws ScriptedInputError naming the source and the step.
class ScriptStepReader {
public:
    // Keeps references to everything but the index, so the script, the JSON and the source name
    // must outlive the reader. The class stays outside the unnamed namespace because ScriptedInput
    // names it as a friend in engine.
    ScriptStepReader(ScriptedInput& script, const Json& step, const std::string& where, size_t index)
        : script_(script), s_(step), where_(where), index_(index) {}

    // The order matters: ReadTime sets the cursor that the action stamps its steps with, and
    // hasFrame_, which ReadDrag needs. The button and finger fields must also be filled before
    // ReadAction uses them.
    void Read() {
        if (!s_.is_object()) throw Fail("must be an object");
        ReadTime();
        button_ = Integer("button", 0);
        // Only the upper end is tested, since Integer already refuses negative values.
        if (button_ >= InputSystem::kMouseButtons) throw Fail("\"button\" must be 0, 1 or 2");
        // The presence of "finger" makes the step a touch, even when its value is 0. "button" is
        // still checked then, but has no effect.
        touch_ = s_.contains("finger");
        finger_ = Integer("finger", 0);
        ReadAction();
        // Tested after the step has been added, so the list can pass the limit by one step's
        // expansion before the error is thrown.
        if (script_.steps_.size() > kMaxSteps) {
            throw Fail("the script expands to more than " + std::to_string(kMaxSteps) + " input steps");
        }
    }

private:
    // Returns the error for the caller to throw. Steps are numbered from 0 in the message.
    ScriptedInputError Fail(const std::string& message) const {
        return ScriptedInputError(where_ + ": step " + std::to_string(index_) + ": " + message);
    }

    Vector2 Point(const Json& v, const char* what) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            throw Fail(std::string("\"") + what + "\" must be a point [x, y]");
        }
        // A number such as 1e39 is valid JSON but becomes infinite as a float, so the range is
        // tested after the conversion.
        Vector2 p(v[0].get<float>(), v[1].get<float>());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            throw Fail(std::string("\"") + what + "\" is out of range: " + json::BriefValue(v) +
                       " (a coordinate is at most " + std::to_string(std::numeric_limits<float>::max()) + ")");
        }
        return p;
    }

    // Only a missing key gives the fallback; a key with a bad value is an error.
    int Integer(const char* key, int fallback) const {
        auto it = s_.find(key);
        if (it == s_.end()) return fallback;
        int v = 0;
        if (!json::ReadInteger(*it, v) || v < 0) {
            throw Fail(std::string("\"") + key + "\" must be a whole number from 0 to " +
                       std::to_string(std::numeric_limits<int>::max()) + ", got " + json::BriefValue(*it));
        }
        return v;
    }

    void ReadTime() {
        hasFrame_ = s_.contains("frame");
        // Equal flags mean that both keys are present or neither is, so one comparison refuses
        // both cases.
        if (hasFrame_ == s_.contains("time")) throw Fail(R"(give either "frame" or "time")");
        if (hasFrame_) {
            script_.AtFrame(Integer("frame", 0));
            return;
        }
        const Json& t = s_["time"];
        // The type is tested first because get<double>() on a string, for example, throws the JSON
        // library's own exception, which would not name the step.
        if (!t.is_number() || t.get<double>() < 0 || !std::isfinite(t.get<double>())) {
            throw Fail("\"time\" must be a number of seconds, 0 or more");
        }
        script_.AtSeconds(t.get<double>());
    }

    void ReadAction() {
        // Counting first keeps the chain below from taking one action and silently ignoring
        // another. It also means that the final else is left with "key", "keyDown" or "keyUp".
        int actions = 0;
        for (const char* key : {"press", "move", "release", "drag", "key", "keyDown", "keyUp", "orientation"}) {
            actions += s_.contains(key) ? 1 : 0;
        }
        if (actions != 1) {
            throw Fail(
                "give exactly one of \"press\", \"move\", \"release\", \"drag\", \"key\", \"keyDown\", "
                "\"keyUp\", \"orientation\"");
        }
        if (auto it = s_.find("press"); it != s_.end()) {
            Vector2 p = Point(*it, "press");
            touch_ ? script_.TouchBegin(finger_, p) : script_.Press(p, button_);
        } else if (auto it = s_.find("move"); it != s_.end()) {
            Vector2 p = Point(*it, "move");
            touch_ ? script_.TouchMove(finger_, p) : script_.Move(p);
        } else if (auto it = s_.find("release"); it != s_.end()) {
            Vector2 p = Point(*it, "release");
            touch_ ? script_.TouchEnd(finger_, p) : script_.Release(p, button_);
        } else if (auto it = s_.find("drag"); it != s_.end()) {
            ReadDrag(*it);
        } else if (auto it = s_.find("orientation"); it != s_.end()) {
            ReadOrientation(*it);
        } else {
            ReadKey();
        }
    }

    void ReadDrag(const Json& d) {
        if (!d.is_object() || !d.contains("from") || !d.contains("to") || !d.contains("over")) {
            throw Fail(R"("drag" must be an object with "from", "to" and "over")");
        }
        // The limit is the same hour in either unit: 216000 frames or 3600 seconds.
        const double maxOver = hasFrame_ ? kMaxDragFrames : kMaxDragSeconds;
        const std::string overUnit = hasFrame_ ? " frames" : " seconds";
        const Json& over = d["over"];
        if (!over.is_number() || !(over.get<double>() >= 0) || over.get<double>() > maxOver) {
            throw Fail("\"over\" must be from 0 to " + std::to_string(static_cast<long>(maxOver)) + overUnit +
                       " (an hour), got " + json::BriefValue(over));
        }
        // Stays 0 when "moves" is missing, which makes DragWith choose the count. A script cannot
        // give 0 itself, as the test below starts at 1.
        int moves = 0;
        if (d.contains("moves")) {
            if (!json::ReadInteger(d["moves"], moves) || moves < 1 || moves > kMaxMoves) {
                throw Fail("\"moves\" must be a whole number from 1 to " + std::to_string(kMaxMoves) + ", got " +
                           json::BriefValue(d["moves"]));
            }
        }
        using T = InputEvent::Type;
        const Vector2 from = Point(d["from"], "from");
        const Vector2 to = Point(d["to"], "to");
        if (touch_) {
            script_.DragWith(T::TouchBegan, T::TouchMoved, T::TouchEnded, finger_, from, to, over.get<double>(), moves);
        } else {
            script_.DragWith(T::PointerDown, T::PointerMove, T::PointerUp, button_, from, to, over.get<double>(),
                             moves);
        }
    }

    void ReadOrientation(const Json& o) {
        if (!o.is_string()) throw Fail("\"orientation\" must be a device orientation name");
        const auto& name = o.get_ref<const std::string&>();
        auto found = std::find_if(kOrientations.begin(), kOrientations.end(),
                                  [&](const auto& entry) { return name == entry.first; });
        if (found == kOrientations.end()) throw Fail("unknown device orientation \"" + json::Brief(name) + "\"");
        script_.Orientation(found->second);
    }

    void ReadKey() {
        // ReadAction has made sure that exactly one of the three is present, so the lookup by kind
        // finds it. The const operator[] needs that, as it does not handle a missing key.
        const std::string kind = s_.contains("key") ? "key" : s_.contains("keyDown") ? "keyDown" : "keyUp";
        const Json& k = s_[kind];
        // A value that is not a string ends in the same error as an unknown name.
        auto code = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : std::nullopt;
        // KeyCodeFromName accepts "None", but InputSystem would drop such an event without a word,
        // so it is refused here.
        if (!code || *code == KeyCode::None) throw Fail("unknown key " + json::BriefValue(k));
        if (kind == "key") {
            script_.Key(*code);
        } else if (kind == "keyDown") {
            script_.KeyDown(*code);
        } else {
            script_.KeyUp(*code);
        }
    }

    ScriptedInput& script_;
    const Json& s_;
    const std::string& where_;
    size_t index_;
    bool hasFrame_ = false;
    bool touch_ = false;
    int button_ = 0;
    int finger_ = 0;
};

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view source) {
    // A named string, because each reader keeps a reference to it.
    const std::string where(source);
    Json root;
    if (std::string problem = json::Parse(text, root); !problem.empty())
        throw ScriptedInputError(where + ": " + problem);
    // Points at the list in place: a bare [...] is the root itself, while {"steps": [...]} holds
    // it as a member. Other members of the root are ignored.
    const Json* steps = &root;
    if (root.is_object()) {
        auto it = root.find("steps");
        if (it == root.end()) throw ScriptedInputError(where + ": expected \"steps\", a list of input steps");
        steps = &*it;
    }
    if (!steps->is_array()) throw ScriptedInputError(where + ": \"steps\" must be a list of input steps");

    ScriptedInput script;
    // Each reader lives for one step, while the script carries the cursor and the steps so far. An
    // empty list gives an empty script.
    for (size_t i = 0; i < steps->size(); ++i) ScriptStepReader(script, (*steps)[i], where, i).Read();
    return script;
}

ScriptedInput ScriptedInput::LoadFromFile(const std::string& path) {
    // The path doubles as the source name below, so a fault in the text is reported with its file.
    FileText file = FileIO::ReadAllText(path, FileKind::InputScript);
    if (!file) throw ScriptedInputError(path + ": cannot read the input script: " + file.Problem());
    return Parse(file.text, path);
}

}  // namespace engine
