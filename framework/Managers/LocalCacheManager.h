#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>

/// Boxed values by tag for the life of the current engine; never written to disk.
class LocalCacheManager {
public:
    static void Save(const std::string& tag, std::any value) { Dictionary()[tag] = std::move(value); }
    static bool Exists(const std::string& tag) { return Dictionary().count(tag) != 0; }
    static bool Remove(const std::string& tag) { return Dictionary().erase(tag) != 0; }
    static void Clear() { Dictionary().clear(); }

    /// An absent tag or a value of another type is an error.
    template <class T>
    static T Load(const std::string& tag) {
        auto it = Dictionary().find(tag);
        if (it == Dictionary().end()) throw std::out_of_range("No cached value \"" + tag + "\"");
        return std::any_cast<T>(it->second);
    }
    template <class T>
    static T Load(const std::string& tag, const T& defaultValue) {
        return Exists(tag) ? Load<T>(tag) : defaultValue;
    }

private:
    /// The current engine's values.
    static std::map<std::string, std::any>& Dictionary();
};
