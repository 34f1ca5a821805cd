#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Nobri::Utilities {

/// A fixed table of English first names with a uniform random pick.
class PersonalNameList {
public:
    static constexpr size_t kCount = 2000;

    /// Capitalised ASCII names of 2 to 11 letters, every slot filled.
    static const std::array<std::string_view, kCount>& USNameList();
    /// A slot drawn uniformly by the engine's shared generator.
    static std::string RandomName();
};

}  // namespace Nobri::Utilities
