/*
 * Builds clips from JSON and keeps their curves and events in order as they are edited. Text goes
 * from FromFile through FromJson and the parser to ReadAnimationClip, which fills a new clip
 * through the same SetCurve and AddEvent that other callers use. A failed check comes back as an
 * error text with a null asset, not as a half-filled clip. Both editing methods raise the version,
 * by which the animator knows that its bindings are stale.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/detail/AnimationJson.h"
#include "engine/platform/FileIO.h"

namespace engine {

// Path and property together identify a curve. A second call with the same pair replaces the curve
// in its place, so a file that lists a pair twice ends up with the later one.
void AnimationClip::SetCurve(std::string path, std::string property, KeyframeCurve curve) {
    ++version_;
    for (auto& c : curves_) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    auto e = std::make_unique<AnimationEvent>();
    e->time = time;
    e->functionName = std::move(functionName);
    AddEvent(std::move(e));
}

// The event must not be null, as its time is read to find its place. The returned reference
// survives later insertions because the list holds pointers, but changing the time through it
// would break the sorted order.
AnimationEvent& AnimationClip::AddEvent(std::unique_ptr<AnimationEvent> event) {
    ++version_;
    // The first event with a greater time: with events at 0.5, 1 and 1, a new one at 1 goes to the
    // end, behind its equals.
    auto at = std::upper_bound(events_.begin(), events_.end(), event->time,
                               [](float t, const std::unique_ptr<AnimationEvent>& e) { return t < e->time; });
    return **events_.insert(at, std::move(event));
}

namespace {

// Collects the keys in a local list and assigns the curve at the end, so a failure leaves the
// caller's curve as it was. The error names the key by its index.
bool ReadKeys(const detail::AnimationJson& keys, const std::string& where, bool linear, KeyframeCurve& curve,
              std::string& error) {
    if (!keys.is_array() || keys.empty()) {
        error = where + ".keys: expected a non-empty list of [time, value, inTangent, outTangent]";
        return false;
    }
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        Keyframe key;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            // A key of two numbers leaves both tangents at 0, which makes a smooth curve flat at
            // that key.
            float f[4] = {0, 0, 0, 0};
            for (size_t j = 0; j < k.size(); ++j) {
                if (!detail::ReadFloat(k[j], at, f[j], error)) return false;
            }
            key = Keyframe(f[0], f[1], f[2], f[3]);
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            if (!detail::ReadFloat(k["time"], at + ".time", key.time, error)) return false;
            if (!detail::ReadFloat(k["value"], at + ".value", key.value, error)) return false;
            if (k.contains("inTangent") && !detail::ReadFloat(k["inTangent"], at, key.inTangent, error)) return false;
            if (k.contains("outTangent") && !detail::ReadFloat(k["outTangent"], at, key.outTangent, error)) {
                return false;
            }
        } else {
            error = at + ": expected [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        // Equal times are refused too. This also keeps the time difference above 0 in the slope
        // division below.
        if (!out.empty() && key.time <= out.back().time) {
            error = at + ": key times must increase";
            return false;
        }
        out.push_back(key);
    }
    // Both tangents of a segment become its slope, over any given in the file: keys (0, 0) and (2,
    // 6) get 6 / 2 = 3. The first key's in tangent and the last key's out tangent have no segment
    // and stay as read.
    if (linear) {
        for (size_t i = 0; i + 1 < out.size(); ++i) {
            float slope = (out[i + 1].value - out[i].value) / (out[i + 1].time - out[i].time);
            out[i].outTangent = slope;
            out[i + 1].inTangent = slope;
        }
    }
    curve = KeyframeCurve(std::move(out));
    return true;
}

std::string Where(std::string_view source, const std::string& rest) { return std::string(source) + ": " + rest; }

}  // namespace

AnimationLoadResult<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view source) {
    detail::AnimationJson doc;
    AnimationLoadResult<AnimationClip> result;
    if (!detail::ParseAnimationJson(text, source, doc, result.error)) return result;
    return detail::ReadAnimationClip(doc, source);
}

// Reads in the order loop, curves, events, length, because the default length needs the latest key
// and event. The first problem ends the reading, and the unfinished clip is freed with its
// pointer.
AnimationLoadResult<AnimationClip> detail::ReadAnimationClip(const AnimationJson& doc, std::string_view source) {
    AnimationLoadResult<AnimationClip> result;
    if (!doc.is_object()) {
        result.error = Where(source, "a clip must be a JSON object");
        return result;
    }
    auto clip = std::make_unique<AnimationClip>();
    // Latest key or event time so far. Starting at 0 keeps the default length from turning
    // negative.
    float end = 0;
    if (doc.contains("loop")) {
        if (!doc["loop"].is_boolean()) {
            result.error = Where(source, "loop: expected a bool");
            return result;
        }
        clip->Loop(doc["loop"].get<bool>());
    }
    if (doc.contains("curves")) {
        const auto& curves = doc["curves"];
        if (!curves.is_array()) {
            result.error = Where(source, "curves: expected a list");
            return result;
        }
        for (size_t i = 0; i < curves.size(); ++i) {
            const auto& c = curves[i];
            std::string at = Where(source, "curves[" + std::to_string(i) + "]");
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                result.error = at + ": needs a \"property\" string";
                return result;
            }
            std::string path = c.value("path", std::string());
            std::string interpolation = c.value("interpolation", std::string("smooth"));
            if (interpolation != "smooth" && interpolation != "linear") {
                result.error = at + ".interpolation: expected \"smooth\" or \"linear\"";
                return result;
            }
            KeyframeCurve curve;
            // Absent keys are passed as a null value, which ReadKeys refuses because it is not a
            // list.
            if (!ReadKeys(c.value("keys", AnimationJson()), at, interpolation == "linear", curve, result.error)) {
                return result;
            }
            // Key times increase, so the last key has the greatest time. It must be read before
            // the curve is moved into the clip.
            end = std::max(end, curve.keys.back().time);
            clip->SetCurve(std::move(path), c["property"].get<std::string>(), std::move(curve));
        }
    }
    if (doc.contains("events")) {
        const auto& events = doc["events"];
        if (!events.is_array()) {
            result.error = Where(source, "events: expected a list");
            return result;
        }
        for (size_t i = 0; i < events.size(); ++i) {
            const auto& e = events[i];
            std::string at = Where(source, "events[" + std::to_string(i) + "]");
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || e["function"].empty()) {
                result.error = at + ": needs a \"function\" name";
                return result;
            }
            auto event = std::make_unique<AnimationEvent>();
            event->functionName = e["function"].get<std::string>();
            if (!detail::ReadFloat(e.value("time", AnimationJson()), at + ".time", event->time, result.error)) {
                return result;
            }
            if (e.contains("int")) {
                if (!e["int"].is_number_integer()) {
                    result.error = at + ".int: expected an integer";
                    return result;
                }
                event->intParameter = e["int"].get<int>();
            }
            if (e.contains("float") &&
                !detail::ReadFloat(e["float"], at + ".float", event->floatParameter, result.error)) {
                return result;
            }
            if (e.contains("string")) {
                if (!e["string"].is_string()) {
                    result.error = at + ".string: expected a string";
                    return result;
                }
                event->stringParameter = e["string"].get<std::string>();
            }
            // Must come before the move, after which event is null.
            end = std::max(end, event->time);
            clip->AddEvent(std::move(event));
        }
    }
    // With a last key at 1.5 and an event at 2 the clip lasts 2 seconds. A "length" in the file
    // wins even when it is shorter than that.
    float length = end;
    if (doc.contains("length")) {
        if (!detail::ReadFloat(doc["length"], Where(source, "length"), length, result.error)) return result;
        // Written as a negation so that NaN, for which every comparison is false, is refused as
        // well.
        if (!(length >= 0) || !std::isfinite(length)) {
            result.error = Where(source, "length: must be a finite number of seconds, 0 or more");
            return result;
        }
    }
    clip->Length(length);
    result.asset = std::move(clip);
    return result;
}

// Adds to FromJson the reading of the file and the asset's name, taken from the file name up to
// its first dot: "anim/run.clip.json" becomes "run". The animator's binding warnings show this
// name.
AnimationLoadResult<AnimationClip> AnimationClip::FromFile(const std::string& path) {
    AnimationLoadResult<AnimationClip> result;
    FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
    if (!file) {
        result.error = path + ": " + file.Problem();
        return result;
    }
    const std::string& text = file.text;
    result = FromJson(text, path);
    if (result.asset) {
        auto slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        result.asset->Name(name.substr(0, name.find('.')));
    }
    return result;
}

}  // namespace engine
