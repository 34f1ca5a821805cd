/*
 * Holds keyed values and blends linearly between the nearest key on each side of a position.
 */
#include "game/Game/Draw/SplineFloatData.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace Project::Game::Unit {

namespace {

const bool kRegistered = [] {
    engine::TypeBuilder<SplineFloatData::Key>("Project.Game.Unit.SplineFloatData.Key")
        .Field("_index", &SplineFloatData::Key::_index)
        .Field("_value", &SplineFloatData::Key::_value)
        .Done();
    engine::TypeBuilder<SplineFloatData>("Project.Game.Unit.SplineFloatData")
        .Field("_defaultValue", &SplineFloatData::_defaultValue)
        .Field("_keys", &SplineFloatData::_keys)
        .Done();
    return true;
}();

}  // namespace

void SplineFloatData::AddKey(float index, float value) {
    // The search finds the first key beyond the index: adding 0.5 to keys at 0, 0.5 and 1 puts it
    // third.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), index, [](float i, const Key& k) { return i < k._index; });
    _keys.insert(it, Key{index, value});
}

float SplineFloatData::Evaluate(float t) const {
    if (_keys.empty()) return _defaultValue;
    // Content may list keys in any order: find the neighbours on either side by a scan (lists are short).
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& k : _keys) {
        if (k._index <= t && (!below || k._index >= below->_index)) below = &k;
        if (k._index >= t && (!above || k._index < above->_index)) above = &k;
    }
    if (!below && !above) return _keys.front()._value;  // t or the keys' positions are not numbers
    if (!below) return above->_value;
    if (!above) return below->_value;
    // Equal positions mean that t lies exactly on a key. Returning here avoids a division by zero,
    // and among duplicates the last listed key wins.
    if (above->_index <= below->_index) return below->_value;
    // With keys 0.2 (value 1) and 0.6 (value 3), t = 0.3 gives u = 0.25 and a result of 1.5.
    const float u = (t - below->_index) / (above->_index - below->_index);
    return below->_value + (above->_value - below->_value) * u;
}

}  // namespace Project::Game::Unit
