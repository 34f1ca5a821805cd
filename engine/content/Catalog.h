#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One asset of the catalog: its address, its file (relative to the content folder), its kind and GUID.
struct CatalogEntry {
    std::string address;
    std::string file;
    std::string kind;
    std::string guid;
};

/// The content catalog: address to file and kind, read from <content folder>/catalog.json.
class Catalog {
public:
    /// Kinds the catalog accepts: scene, template, dataAsset, audioClip, texture, sprite, spriteAtlas,
    /// material, animatorController, animationClip, font.
    static bool IsKnownKind(std::string_view kind);

    /// Reads <dir>/catalog.json; every problem is added to errors (the result is then partial).
    static Catalog Read(const std::string& dir, std::vector<std::string>& errors);
    static Catalog Parse(std::string_view text, const std::string& dir, const std::string& fileName,
                         std::vector<std::string>& errors);

    const std::string& Root() const { return root_; }
    const CatalogEntry* Find(std::string_view address) const;
    const CatalogEntry* FindByGuid(std::string_view guid) const;
    const std::vector<CatalogEntry>& Entries() const { return entries_; }
    /// The path of an entry's file.
    std::string PathOf(const CatalogEntry& entry) const;

private:
    std::string root_;
    std::vector<CatalogEntry> entries_;
    std::unordered_map<std::string, size_t> byAddress_;
    std::unordered_map<std::string, size_t> byGuid_;
};

}  // namespace engine
