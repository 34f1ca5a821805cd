/*
 * Finds the name a singleton is logged under, trying the type registry, then the declared name,
 * then the demangled C++ name.
 */
#include "foundation/Utilities/SingletonBehaviour.h"

#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace MyLib::Utility::detail {

std::string SingletonTypeName(const std::type_info& type, const char* declared) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(std::type_index(type))) {
        return info->fullName;
    }
    if (declared && *declared) return declared;
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            // Skips the second colon, so each "::" yields one dot.
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace MyLib::Utility::detail
