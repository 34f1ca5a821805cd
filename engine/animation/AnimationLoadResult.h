#pragma once

#include <memory>
#include <string>

namespace engine {

/// An asset read from a content file, or the reason it could not be read (file and path in the text).
template <class T>
struct AnimationLoadResult {
    std::unique_ptr<T> asset;
    std::string error;

    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace engine
