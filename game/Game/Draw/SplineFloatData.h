#pragma once

#include <vector>

namespace Project::Game::Unit {

/// A float along a spline: a default value plus optional keys at normalised positions, read with linear
/// interpolation between keys (the end keys hold beyond them).
class SplineFloatData {
public:
    struct Key {
        /// Normalised position along the spline, 0 at the start and 1 at the end.
        float _index = 0.0f;
        float _value = 0.0f;
    };

    SplineFloatData() = default;
    explicit SplineFloatData(float defaultValue) : _defaultValue(defaultValue) {}

    float DefaultValue() const { return _defaultValue; }
    void DefaultValue(float value) { _defaultValue = value; }
    const std::vector<Key>& Keys() const { return _keys; }
    int Count() const { return static_cast<int>(_keys.size()); }
    /// Keeps the keys ordered by position; a key at a position already keyed goes after it.
    void AddKey(float index, float value);
    void Clear() { _keys.clear(); }

    /// The interpolated value at t; the default value when there are no keys. Keys need not be in order.
    float Evaluate(float t) const;

    float _defaultValue = 0.0f;
    std::vector<Key> _keys;
};

}  // namespace Project::Game::Unit
