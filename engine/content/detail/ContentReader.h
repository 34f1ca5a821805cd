#pragma once

// Reads content files (templates, scenes, data assets) into descriptions, checking every name, kind and
// reference against the type registry. Malformed input only ever produces errors.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/detail/Description.h"

namespace engine::detail {

/// Where a reader finds what a file points to. Each returns null and sets error when it cannot.
class DependencySource {
public:
    virtual ~DependencySource() = default;
    virtual std::shared_ptr<const TemplateDesc> Template(const std::string& address, std::string& error) = 0;
    virtual Object* Asset(const std::string& address, std::string& error) = 0;
};

/// Limits that keep hostile files from exhausting the stack or memory.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxValueDepth = 32;
inline constexpr size_t kMaxErrors = 100;

struct TemplateReadResult {
    std::shared_ptr<TemplateDesc> desc;  // null when there were errors
    std::vector<std::string> errors;
};

/// A template has exactly one root object; a scene any number.
TemplateReadResult ReadTemplate(std::string_view text, const std::string& file, const std::string& address, bool scene,
                                DependencySource& deps);

struct DataAssetReadResult {
    std::shared_ptr<DataAsset> asset;  // null when there were errors
    std::vector<std::string> errors;
};

DataAssetReadResult ReadDataAsset(std::string_view text, const std::string& file, const std::string& address,
                                  DependencySource& deps);

/// The last part of an address without its extension ("Stages/Stage1.prefab" gives "Stage1").
std::string AddressStem(const std::string& address);

}  // namespace engine::detail
