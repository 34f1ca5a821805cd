#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

template <class... T>
class Serialization;

/// JSON wrapper that stores a list at top level: {"target":[...]}.
template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> target) : target_(std::move(target)) {}
    std::vector<T>& ToList() { return target_; }
    const std::vector<T>& ToList() const { return target_; }

private:
    std::vector<T> target_;
};

/// JSON wrapper of a dictionary, stored as parallel "keys" and "values" lists.
template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> target) : target_(std::move(target)) {}
    std::map<TKey, TValue>& ToDictionary() { return target_; }

    /// Before serialising: the lists follow the dictionary's order.
    void OnBeforeSerialize() {
        keys_.clear();
        values_.clear();
        for (auto& [k, v] : target_) {
            keys_.push_back(k);
            values_.push_back(v);
        }
    }
    /// After deserialising: pairs up to the shorter list; a repeated key is an error.
    void OnAfterDeserialize() {
        target_.clear();
        size_t n = std::min(keys_.size(), values_.size());
        for (size_t i = 0; i < n; ++i) {
            if (!target_.emplace(keys_[i], values_[i]).second) {
                throw std::invalid_argument("An item with the same key has already been added.");
            }
        }
    }
    std::vector<TKey>& Keys() { return keys_; }
    std::vector<TValue>& Values() { return values_; }

private:
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
    std::map<TKey, TValue> target_;
};
