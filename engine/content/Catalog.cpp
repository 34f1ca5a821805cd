/*
 * Turns catalog.json into a list of entries with two indexes, by address and by GUID. Read fetches
 * the text and hands it to Parse, which reports each problem and goes on with the next asset, so
 * one pass can list many mistakes. Lookups return pointers into the list, which hold only as long
 * as this catalog's list is unchanged.
 */
#include "engine/content/Catalog.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/core/OutsideJson.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The array size must match the number of names: a spare slot would be a null pointer, which the
// comparison in IsKnownKind cannot take.
constexpr std::array<const char*, 11> kKinds = {
    "scene",       "template", "dataAsset",          "audioClip",     "texture", "sprite",
    "spriteAtlas", "material", "animatorController", "animationClip", "font"};

}  // namespace

bool Catalog::IsKnownKind(std::string_view kind) {
    for (const char* k : kKinds) {
        if (kind == k) return true;
    }
    return false;
}

Catalog Catalog::Read(const std::string& dir, std::vector<std::string>& errors) {
    std::string path = dir + "/catalog.json";
    FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
    if (!file) {
        errors.push_back(path + ": " + file.Problem());
        Catalog empty;
        // The root is set even on failure, so the result still tells which folder was tried.
        empty.root_ = dir;
        return empty;
    }
    return Parse(file.text, dir, path, errors);
}

Catalog Catalog::Parse(std::string_view text, const std::string& dir, const std::string& fileName,
                       std::vector<std::string>& errors) {
    Catalog c;
    c.root_ = dir;
    Json root;
    // An empty problem text means the parse succeeded.
    if (std::string problem = json::Parse(text, root); !problem.empty()) {
        errors.push_back(fileName + ": " + problem);
        return c;
    }
    auto fail = [&](const std::string& message) { errors.push_back(fileName + ": " + message); };
    if (!root.is_object() || !root.contains("assets") || !root["assets"].is_array()) {
        fail("expected an object with an \"assets\" array");
        return c;
    }
    for (auto& [key, value] : root.items()) {
        // Reported without stopping; the assets are still read.
        if (key != "assets") fail("unknown key \"" + json::Brief(key) + "\"");
    }
    const Json& assets = root["assets"];
    for (size_t i = 0; i < assets.size(); ++i) {
        const Json& a = assets[i];
        std::string where = "asset " + std::to_string(i);
        if (!a.is_object()) {
            fail(where + ": expected an object");
            continue;
        }
        CatalogEntry entry;
        // Cleared by a bad key or value but acted on only after the checks below, so the same
        // asset can report more. For example, "file": 5 gives both the string error and the
        // "needs" error, because the field stays empty.
        bool ok = true;
        for (auto& [key, value] : a.items()) {
            std::string* target = key == "address" ? &entry.address
                                  : key == "file"  ? &entry.file
                                  : key == "kind"  ? &entry.kind
                                  : key == "guid"  ? &entry.guid
                                                   : nullptr;
            if (!target) {
                fail(where + ": unknown key \"" + json::Brief(key) + "\"");
                ok = false;
            } else if (!value.is_string() || value.get<std::string>().empty()) {
                fail(where + ": \"" + json::Brief(key) + "\" must be a non-empty string");
                ok = false;
            } else {
                *target = value.get<std::string>();
            }
        }
        // Later messages name the address as well, such as: asset 3 ("ui/logo").
        if (!entry.address.empty()) where += " (\"" + json::Brief(entry.address) + "\")";
        if (entry.address.empty() || entry.file.empty() || entry.kind.empty()) {
            fail(where + ": needs \"address\", \"file\" and \"kind\"");
            continue;
        }
        if (!IsKnownKind(entry.kind)) {
            fail(where + ": unknown kind \"" + json::Brief(entry.kind) + "\"");
            continue;
        }
        // The ".." test looks at the whole text, so a name like "a..b.png" is refused too.
        if (entry.file.front() == '/' || entry.file.find("..") != std::string::npos) {
            fail(where + ": \"file\" must be a path inside the content folder");
            continue;
        }
        if (!ok) continue;
        // The first entry with an address or GUID stays; later ones are dropped.
        if (c.byAddress_.count(entry.address)) {
            fail(where + ": the address is listed twice");
            continue;
        }
        if (!entry.guid.empty() && c.byGuid_.count(entry.guid)) {
            fail(where + ": the guid is listed twice");
            continue;
        }
        // The size before the push is the index the entry is about to get. Both keys must be
        // copied before the move below empties the entry. Indexes, unlike pointers, stay right
        // when the vector grows or the catalog is moved.
        c.byAddress_[entry.address] = c.entries_.size();
        // The GUID is optional; an entry without one is found by address only.
        if (!entry.guid.empty()) c.byGuid_[entry.guid] = c.entries_.size();
        c.entries_.push_back(std::move(entry));
    }
    return c;
}

const CatalogEntry* Catalog::Find(std::string_view address) const {
    auto it = byAddress_.find(std::string(address));
    return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

const CatalogEntry* Catalog::FindByGuid(std::string_view guid) const {
    auto it = byGuid_.find(std::string(guid));
    return it == byGuid_.end() ? nullptr : &entries_[it->second];
}

std::string Catalog::PathOf(const CatalogEntry& entry) const { return root_ + "/" + entry.file; }

}  // namespace engine
