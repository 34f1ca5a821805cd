#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/JsonRecord.h"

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

namespace Nobri::detail {

/// A value in the record serializer's compact form.
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::JsonRecord::FloatText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return nlohmann::ordered_json(value).dump();
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } else {
        return engine::JsonRecord::ToText(value);
    }
}

/// Reads a value back from parsed JSON; throws std::invalid_argument when it has another form.
template <class T>
T ValueFrom(const nlohmann::ordered_json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw std::invalid_argument("expected true or false, got " + json.dump());
        return json.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throw std::invalid_argument("expected a number, got " + json.dump());
        return static_cast<T>(json.get<double>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) throw std::invalid_argument("expected an integer, got " + json.dump());
        return json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw std::invalid_argument("expected a string, got " + json.dump());
        return json.get<std::string>();
    } else {
        T record{};
        auto& type = *engine::TypeRegistry::Instance().Find(typeid(T));
        std::string problem = engine::JsonRecord::FromJson(type, &record, json);
        if (!problem.empty()) throw std::invalid_argument(problem);
        return record;
    }
}

}  // namespace Nobri::detail
