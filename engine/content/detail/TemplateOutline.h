#pragma once

// The shape of a template or scene file read straight from the parser's events: the objects, components and
// children as structs, every other value as a small JSON value. Building no document for the whole file is
// what makes loading cheap; the values still go through the one content reader.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

/// The entries under a key that holds a list: absent, no array (its value kept for the message; of an
/// array or object only its kind), or the entries in file order.
template <class Entry>
struct EntryList {
    bool present = false;
    std::optional<nlohmann::ordered_json> notArray;
    std::vector<Entry> entries;
};

struct ComponentEntry {
    /// Set when the entry is no object: what it is instead, for messages (of an array, only its kind).
    std::optional<nlohmann::ordered_json> notObject;
    std::optional<nlohmann::ordered_json> type, id, enabled, fields;
    std::vector<std::string> otherKeys;  // keys that are not the four above, in file order
};

struct ObjectEntry {
    std::optional<nlohmann::ordered_json> notObject;
    std::optional<nlohmann::ordered_json> templ, id, name, layer, tag, active, transform, overrides;
    EntryList<ComponentEntry> components;
    EntryList<ObjectEntry> children;
    /// Keys other than those every entry may have (id, name, layer, tag, active, transform, children), in
    /// file order: "template", "components", "overrides" and unknown ones.
    std::vector<std::string> otherKeys;
};

struct TemplateOutline {
    std::optional<nlohmann::ordered_json> rootNotObject;
    std::vector<std::string> otherKeys;  // top-level keys besides "objects"
    EntryList<ObjectEntry> objects;
    size_t entries = 0;  // object and component entries in all, for sizing what is read from them
};

/// Object entries nested deeper than kMaxObjectDepth are kept (for their message) but not read.
/// False with the syntax error ("file: invalid JSON: parse error at line 1, column 2: ...") or the text's
/// problem (a NUL byte, nesting too deep) in `error`.
bool ParseTemplateOutline(std::string_view text, const std::string& file, TemplateOutline& out, std::string& error);

}  // namespace engine::detail
