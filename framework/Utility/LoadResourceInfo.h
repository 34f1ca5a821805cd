#pragma once

#include <string>
#include <utility>

#include "engine/content/AssetReference.h"
#include "framework/Utility/ResourceName.h"
#include "framework/Utility/ResourceType.h"

namespace MyLib::Utility {

/// One entry of a batch load: what to load and as which kind of asset.
class LoadResourceInfo {
public:
    LoadResourceInfo(std::string name, ResourceType type) : name_(std::move(name)), type_(type) {}
    LoadResourceInfo(engine::AssetReference name, ResourceType type) : name_(std::move(name)), type_(type) {}

    const ResourceName& Name() const { return name_; }
    ResourceType Type() const { return type_; }

private:
    ResourceName name_;
    ResourceType type_;
};

}  // namespace MyLib::Utility
