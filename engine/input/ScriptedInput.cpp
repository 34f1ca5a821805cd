#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/FileIO.h"
#include "engine/core/JsonValues.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Bounds that keep a script's expansion small: a drag's moves and length, and the steps of a whole script.
constexpr int kMaxMoves = 100000;
constexpr double kMaxDragSeconds = 3600.0;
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
ScriptedInput& ScriptedInput::Key(KeyCode key) {
    KeyDown(key);
    return KeyUp(key);
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode key) { return Add({InputEvent::Type::KeyDown, {}, 0, key}); }
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) { return Add({InputEvent::Type::KeyUp, {}, 0, key}); }

ScriptedInput& ScriptedInput::Orientation(engine::DeviceOrientation orientation) {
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
    if (moves <= 0) {
        // One per frame; clamped before the conversion, which a huge length would overflow.
        moves =
            static_cast<int>(std::clamp(std::ceil(unit_ == Unit::Frames ? over : over * 60.0), 1.0, kMaxDragFrames));
    }
    const double start = at_;
    AddAt(start, {down, from, id, KeyCode::None});
    for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(moves);
        Vector2 p = from + (to - from) * f;
        double at = start + over * i / moves;
        AddAt(at, {i == moves ? up : move, p, id, KeyCode::None});
    }
    at_ = start + over;
    return *this;
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for JSON
        throw ScriptedInputError(where + ": invalid JSON: " + e.what());
    }
    const Json* steps = &root;
    if (root.is_object()) {
        auto it = root.find("steps");
        if (it == root.end()) throw ScriptedInputError(where + ": expected \"steps\", a list of input steps");
        steps = &*it;
    }
    if (!steps->is_array()) throw ScriptedInputError(where + ": \"steps\" must be a list of input steps");

    ScriptedInput script;
    for (size_t i = 0; i < steps->size(); ++i) {
        const Json& s = (*steps)[i];
        auto fail = [&](const std::string& message) -> ScriptedInputError {
            return ScriptedInputError(where + ": step " + std::to_string(i) + ": " + message);
        };
        if (!s.is_object()) throw fail("must be an object");
        auto point = [&](const Json& v, const char* what) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                throw fail(std::string("\"") + what + "\" must be a point [x, y]");
            }
            Vector2 p(v[0].get<float>(), v[1].get<float>());
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                throw fail(std::string("\"") + what + "\" is out of range: " + v.dump() + " (a coordinate is at most " +
                           std::to_string(std::numeric_limits<float>::max()) + ")");
            }
            return p;
        };
        auto integer = [&](const char* key, int fallback) {
            auto it = s.find(key);
            if (it == s.end()) return fallback;
            int v = 0;
            if (!json::ReadInteger(*it, v) || v < 0) {
                throw fail(std::string("\"") + key + "\" must be a whole number from 0 to " +
                           std::to_string(std::numeric_limits<int>::max()) + ", got " + it->dump());
            }
            return v;
        };

        bool hasFrame = s.contains("frame");
        bool hasTime = s.contains("time");
        if (hasFrame == hasTime) throw fail(R"(give either "frame" or "time")");
        if (hasFrame) {
            script.AtFrame(integer("frame", 0));
        } else {
            const Json& t = s["time"];
            if (!t.is_number() || t.get<double>() < 0 || !std::isfinite(t.get<double>())) {
                throw fail("\"time\" must be a number of seconds, 0 or more");
            }
            script.AtSeconds(t.get<double>());
        }
        const int button = integer("button", 0);
        if (button >= InputSystem::kMouseButtons) throw fail("\"button\" must be 0, 1 or 2");
        const bool touch = s.contains("finger");
        const int finger = integer("finger", 0);

        int actions = 0;
        for (const char* key : {"press", "move", "release", "drag", "key", "keyDown", "keyUp", "orientation"}) {
            actions += s.contains(key) ? 1 : 0;
        }
        if (actions != 1) {
            throw fail(
                "give exactly one of \"press\", \"move\", \"release\", \"drag\", \"key\", \"keyDown\", "
                "\"keyUp\", \"orientation\"");
        }

        if (auto it = s.find("press"); it != s.end()) {
            Vector2 p = point(*it, "press");
            touch ? script.TouchBegin(finger, p) : script.Press(p, button);
        } else if (auto it = s.find("move"); it != s.end()) {
            Vector2 p = point(*it, "move");
            touch ? script.TouchMove(finger, p) : script.Move(p);
        } else if (auto it = s.find("release"); it != s.end()) {
            Vector2 p = point(*it, "release");
            touch ? script.TouchEnd(finger, p) : script.Release(p, button);
        } else if (auto it = s.find("drag"); it != s.end()) {
            const Json& d = *it;
            if (!d.is_object() || !d.contains("from") || !d.contains("to") || !d.contains("over")) {
                throw fail(R"("drag" must be an object with "from", "to" and "over")");
            }
            const double maxOver = hasFrame ? kMaxDragFrames : kMaxDragSeconds;
            const std::string overUnit = hasFrame ? " frames" : " seconds";
            if (!d["over"].is_number() || !(d["over"].get<double>() >= 0) || d["over"].get<double>() > maxOver) {
                throw fail("\"over\" must be from 0 to " + std::to_string(static_cast<long>(maxOver)) + overUnit +
                           " (an hour), got " + d["over"].dump());
            }
            int moves = 0;
            if (d.contains("moves")) {
                if (!json::ReadInteger(d["moves"], moves) || moves < 1 || moves > kMaxMoves) {
                    throw fail("\"moves\" must be a whole number from 1 to " + std::to_string(kMaxMoves) + ", got " +
                               d["moves"].dump());
                }
            }
            using T = InputEvent::Type;
            if (touch) {
                script.DragWith(T::TouchBegan, T::TouchMoved, T::TouchEnded, finger, point(d["from"], "from"),
                                point(d["to"], "to"), d["over"].get<double>(), moves);
            } else {
                script.DragWith(T::PointerDown, T::PointerMove, T::PointerUp, button, point(d["from"], "from"),
                                point(d["to"], "to"), d["over"].get<double>(), moves);
            }
        } else if (auto it = s.find("orientation"); it != s.end()) {
            if (!it->is_string()) throw fail("\"orientation\" must be a device orientation name");
            auto name = it->get<std::string>();
            auto found = std::find_if(kOrientations.begin(), kOrientations.end(),
                                      [&](const auto& o) { return name == o.first; });
            if (found == kOrientations.end()) throw fail("unknown device orientation \"" + name + "\"");
            script.Orientation(found->second);
        } else {
            const std::string kind = s.contains("key") ? "key" : s.contains("keyDown") ? "keyDown" : "keyUp";
            const Json& k = s[kind];
            auto code = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : std::nullopt;
            if (!code || *code == KeyCode::None) throw fail("unknown key " + k.dump());
            if (kind == "key") {
                script.Key(*code);
            } else if (kind == "keyDown") {
                script.KeyDown(*code);
            } else {
                script.KeyUp(*code);
            }
        }
        if (script.steps_.size() > kMaxSteps) {
            throw fail("the script expands to more than " + std::to_string(kMaxSteps) + " input steps");
        }
    }
    return script;
}

ScriptedInput ScriptedInput::LoadFromFile(const std::string& path) {
    FileText file = FileIO::ReadAllText(path);
    if (!file) throw ScriptedInputError(path + ": cannot read the input script: " + file.error.message());
    return Parse(file.text, path);
}

}  // namespace engine
