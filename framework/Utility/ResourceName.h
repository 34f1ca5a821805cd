#pragma once

#include <string>
#include <variant>

#include "engine/content/AssetReference.h"

namespace MyLib::Utility {

/// What names a loadable asset or scene: its address text, or a reference to it by GUID.
using ResourceName = std::variant<std::string, engine::AssetReference>;

/// The name as text: the address, or the reference's GUID.
inline const std::string& ResourceNameText(const ResourceName& name) {
    if (const auto* reference = std::get_if<engine::AssetReference>(&name)) return reference->RuntimeKey();
    return std::get<std::string>(name);
}

}  // namespace MyLib::Utility
