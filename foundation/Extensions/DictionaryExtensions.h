#pragma once

class DictionaryExtensions {
public:
    /// The value under key, or defaultValue when the map has none.
    template <class Map, class Key, class Value>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key, const Value& defaultValue) {
        auto it = dict.find(key);
        if (it == dict.end()) return defaultValue;
        return it->second;
    }
};
