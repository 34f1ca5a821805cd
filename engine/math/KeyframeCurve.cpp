/*
 * Stores keys in time order and evaluates the curve between them. The constructors sort, and the
 * editing methods insert at the sorted position, because Evaluate and IndexOfTime find keys by
 * binary search. Evaluate first maps a time outside the keys through the wrap mode, then picks the
 * surrounding pair and passes it to Hermite. Code that writes to the public keys directly must
 * keep the time order itself.
 */
#include "engine/math/KeyframeCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Blends both values and both slopes with the cubic Hermite basis. Tangents are per unit of time,
// so they are multiplied by dt to fit s in [0, 1]. Keys (0, 0) and (2, 4) with slope 2 give 0.5 +
// 2 - 0.5 = 2 at time 1.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    float dt = k1.time - k0.time;
    // An infinite tangent of either sign holds the left value over the whole segment; the dt test
    // keeps the division below valid.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent) || dt <= 0.0f) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Brings a time outside the keys back inside them; false when the mode holds the end value instead.
bool Wrap(WrapMode mode, float start, float length, float& time) {
    // With keys from 1 to 3, time 3.5 is 2.5 past the start: Loop brings it to 1.5, PingPong
    // reflects it to 2.5.
    if (mode == WrapMode::Loop) {
        time = start + Mathf::Repeat(time - start, length);
        return true;
    }
    if (mode == WrapMode::PingPong) {
        time = start + Mathf::PingPong(time - start, length);
        return true;
    }
    return false;
}

}  // namespace

KeyframeCurve::KeyframeCurve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) { Sort(); }

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { Sort(); }

KeyframeCurve KeyframeCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // A zero time span has no slope, so the result is a single key and valueEnd is dropped.
    if (timeStart == timeEnd) return KeyframeCurve{Keyframe(timeStart, valueStart)};
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

KeyframeCurve KeyframeCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return KeyframeCurve{Keyframe(timeStart, valueStart)};
    return {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

KeyframeCurve KeyframeCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return KeyframeCurve{Keyframe(timeStart, value)};
    return {Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // NaN fails every comparison below, so it is answered here with the first value.
    if (keys.size() == 1 || std::isnan(time)) return first.value;
    float length = last.time - first.time;
    if (time < first.time) {
        // Keys that all share one time give a zero length, which Repeat cannot divide by; the end
        // value is used instead.
        if (!(length > 0.0f) || !Wrap(preWrapMode, first.time, length, time)) return first.value;
    } else if (time > last.time) {
        if (!(length > 0.0f) || !Wrap(postWrapMode, first.time, length, time)) return last.value;
    }
    // Also catches a wrapped time that lands on the end. Past this point upper_bound has a later
    // key to find, so next can be dereferenced.
    if (time >= last.time) return last.value;
    // First key strictly after time; the segment starts one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin()) return first.value;
    return Hermite(*(next - 1), *next, time);
}

int KeyframeCurve::AddKey(float time, float value) {
    // Beyond refusing duplicates, this ensures that the time differences below are not zero.
    if (IndexOfTime(time) >= 0) return -1;
    Keyframe key(time, value);
    auto next = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
    const Keyframe* before = next != keys.begin() ? &*(next - 1) : nullptr;
    const Keyframe* after = next != keys.end() ? &*next : nullptr;
    float tangent = 0.0f;
    if (before && after) {
        // The new value plays no part here: neighbours (0, 0) and (4, 8) give slope 2 whatever is
        // inserted between them.
        tangent = (after->value - before->value) / (after->time - before->time);
    } else if (before) {
        tangent = (value - before->value) / (time - before->time);
    } else if (after) {
        tangent = (after->value - value) / (after->time - time);
    }
    key.inTangent = key.outTangent = tangent;
    return AddKey(key);
}

int KeyframeCurve::AddKey(const Keyframe& key) {
    if (IndexOfTime(key.time) >= 0) return -1;
    auto next = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
    auto it = keys.insert(next, key);
    return static_cast<int>(it - keys.begin());
}

int KeyframeCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    Keyframe moved = key;
    int clash = IndexOfTime(key.time);
    // Must run before the erase, while index still refers to the key being moved.
    if (clash >= 0 && clash != index) moved.time = keys[static_cast<size_t>(index)].time;
    // Removing first means the returned index counts the final list: with keys at 0, 1 and 2,
    // moving index 0 to time 1.5 returns 1.
    keys.erase(keys.begin() + index);
    auto next = std::upper_bound(keys.begin(), keys.end(), moved, ByTime);
    auto it = keys.insert(next, moved);
    return static_cast<int>(it - keys.begin());
}

void KeyframeCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys.erase(keys.begin() + index);
}

// Stable, so keys given with the same time keep their order; they are not merged.
void KeyframeCurve::Sort() { std::stable_sort(keys.begin(), keys.end(), ByTime); }

// Matches the time exactly, without tolerance, and relies on sorted keys. NaN finds nothing.
int KeyframeCurve::IndexOfTime(float time) const {
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time) return static_cast<int>(it - keys.begin());
    return -1;
}

void KeyframeCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length()) {
        throw std::out_of_range("KeyframeCurve key index " + std::to_string(index) + " out of range (" +
                                std::to_string(keys.size()) + " keys)");
    }
}

}  // namespace engine
