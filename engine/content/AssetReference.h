#pragma once

#include <string>

namespace engine {

/// Names one catalog asset by its GUID (a content field writes it as {"guid": "..."}).
struct AssetReference {
    std::string guid;

    AssetReference() = default;
    explicit AssetReference(std::string g) : guid(std::move(g)) {}
    /// The cache key of the asset: its GUID text.
    const std::string& RuntimeKey() const { return guid; }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

}  // namespace engine
