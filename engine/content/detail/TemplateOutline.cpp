/*
 * Turns JSON text into a TemplateOutline in one pass, without building a document of the whole
 * text first. OutlineBuilder receives the parser's events and keeps a stack of frames, one for
 * each open container that becomes part of the outline. The frame on top decides where the next
 * value goes: into a new frame, into a JSON slot, or nowhere. Values that are containers but not
 * structure pass through ValueBuilder, which takes over all events until its value is complete. A
 * value of the wrong kind is recorded in the outline and parsing goes on; only bad text makes the
 * parse fail.
 */
#include "engine/content/detail/TemplateOutline.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/content/detail/ContentReader.h"
#include "engine/core/OutsideJson.h"

namespace engine::detail {
namespace {

using Json = nlohmann::ordered_json;

// Builds one value from parser events. Containers are made at their final size (the library's own document
// regrows each one as it fills); a repeated key keeps its first place and its last value, as there.
class ValueBuilder {
public:
    bool Busy() const { return busy_; }

    /// Collects the next value into `target`; a null target skips it.
    void Begin(Json* target) {
        // The target is written once, when the value is complete, so it must stay at the same
        // address until Busy turns false.
        target_ = target;
        busy_ = true;
        open_ = 0;
    }

    // With no container open, the value is the whole result and ends the busy state. Otherwise it
    // joins the innermost open container, which is also how End hands a finished container to its
    // parent.
    void Scalar(Json&& v) {
        if (open_ == 0) {
            if (target_) *target_ = std::move(v);
            busy_ = false;
        } else if (target_) {
            levels_[open_ - 1].items.push_back(std::move(v));
        }
    }

    void Start(bool object) {
        ++open_;
        if (!target_) return;
        // open_ rises by one per call, so at most one level is missing. Clearing a reused level
        // drops what an earlier container left but keeps its capacity.
        if (levels_.size() < open_) levels_.emplace_back();
        Level& l = levels_[open_ - 1];
        l.object = object;
        l.items.clear();
        l.keys.clear();
    }

    void Key(const std::string& key) {
        if (target_) levels_[open_ - 1].keys.push_back(key);
    }

    void End() {
        // Lowering the count first makes open_ the index of the container that just ended, and
        // makes Scalar see its parent as the innermost one. A skipped value has no levels at all,
        // so only the count tells when it is over.
        --open_;
        if (!target_) {
            busy_ = open_ > 0;
            return;
        }
        Level& l = levels_[open_];
        Scalar(l.object ? BuildObject(l)
                        : Json(Json::array_t(std::make_move_iterator(l.items.begin()),
                                             std::make_move_iterator(l.items.end()))));
    }

private:
    struct Level {
        bool object = false;
        std::vector<Json> items;
        std::vector<std::string> keys;
    };

    // Objects of a few keys look for a repeat by comparing; larger ones through a table of the keys seen.
    static constexpr size_t kFewKeys = 8;

    // Relies on keys[i] belonging to items[i], as the parser reports each key just before its
    // value. For example, a:1, b:2, a:3 becomes a:3, b:2: the third item finds place 0 and
    // overwrites the value there.
    Json BuildObject(Level& l) {
        Json built = Json::object();
        auto& object = built.get_ref<Json::object_t&>();
        object.reserve(l.items.size());  // no regrowth: the table's views of the keys stay valid
        const bool few = l.items.size() <= kFewKeys;
        seen_.clear();
        for (size_t i = 0; i < l.items.size(); ++i) {
            auto place = object.end();
            if (few) {
                place = std::find_if(object.begin(), object.end(), [&](const auto& m) { return m.first == l.keys[i]; });
            } else if (auto it = seen_.find(l.keys[i]); it != seen_.end()) {
                place = object.begin() + static_cast<std::ptrdiff_t>(it->second);
            }
            if (place != object.end()) {
                place->second = std::move(l.items[i]);
                continue;
            }
            // The key is moved out of the level here, so the table below must view the copy stored
            // in the object.
            object.emplace_back(std::move(l.keys[i]), std::move(l.items[i]));
            if (!few) seen_.emplace(object.back().first, object.size() - 1);
        }
        return built;
    }

    std::vector<Level> levels_;                          // reused from value to value
    std::unordered_map<std::string_view, size_t> seen_;  // keys of the object being built, to their place
    Json* target_ = nullptr;
    size_t open_ = 0;  // containers open inside the value
    bool busy_ = false;
};

// Keeps the order of first appearance and lists a repeated key once.
void AddKey(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

enum class Key {
    Other,
    Objects,
    Id,
    Name,
    Layer,
    Tag,
    Active,
    Transform,
    Children,
    Components,
    Template,
    Overrides,
    Type,
    Enabled,
    Fields
};

// Where the parser is in the structure: one frame per open container the outline reads itself.
struct DocumentFrame {};
// The key is the last one read; the parser reports its value next, and that value is routed by it.
struct RootFrame {
    Key key = Key::Other;
};
struct ObjectsFrame {
    EntryList<ObjectEntry>* list;
    int depth;  // of the object entries in it
};
// The entry lives in its parent's list, and this frame is popped before that list gets its next
// entry, so the pointer is not used after the list grows.
struct EntryFrame {
    ObjectEntry* entry;
    int depth;
    Key key = Key::Other;
};
struct ComponentsFrame {
    EntryList<ComponentEntry>* list;
};
struct ComponentFrame {
    ComponentEntry* entry;
    Key key = Key::Other;
};
using Frame = std::variant<DocumentFrame, RootFrame, ObjectsFrame, EntryFrame, ComponentsFrame, ComponentFrame>;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

Key EntryKey(const std::string& key) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {{"id", Key::Id},
                                                                 {"name", Key::Name},
                                                                 {"layer", Key::Layer},
                                                                 {"tag", Key::Tag},
                                                                 {"active", Key::Active},
                                                                 {"transform", Key::Transform},
                                                                 {"children", Key::Children},
                                                                 {"components", Key::Components},
                                                                 {"template", Key::Template},
                                                                 {"overrides", Key::Overrides}};
    for (const auto& [name, k] : kKeys) {
        if (key == name) return k;
    }
    return Key::Other;
}

Key ComponentKey(const std::string& key) {
    return key == "id"        ? Key::Id
           : key == "type"    ? Key::Type
           : key == "enabled" ? Key::Enabled
           : key == "fields"  ? Key::Fields
                              : Key::Other;
}

// The parser's event handler: structure into entries, everything else through the value builder.
class OutlineBuilder {
public:
    // The document frame stays at the bottom: End pops only what a container pushed, so there is a
    // frame on top for every event.
    OutlineBuilder(TemplateOutline& out, const std::string& file, std::string& error)
        : out_(out), file_(file), error_(error) {
        frames_.emplace_back(DocumentFrame{});
    }

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool v) { return Scalar(Json(v)); }
    // The parser sends only negative integers here; 5 arrives as number_unsigned and -5 as
    // number_integer, so both kinds can stand for a whole number.
    bool number_integer(int64_t v) { return Scalar(Json(v)); }
    bool number_unsigned(uint64_t v) { return Scalar(Json(v)); }
    bool number_float(double v, const std::string&) { return Scalar(Json(v)); }
    bool string(std::string& v) { return Scalar(Json(v)); }
    bool binary(Json::binary_t&) { return true; }  // JSON text has none

    bool start_object(size_t) { return Start(true); }
    bool start_array(size_t) { return Start(false); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool key(std::string& key) {
        // Inside a collected or skipped value keys are plain data. Without this check, a "name"
        // nested in a component's fields would change the key of the frame below.
        if (values_.Busy()) {
            values_.Key(key);
            return true;
        }
        std::visit(Overloaded{[&](RootFrame& f) {
                                  f.key = key == "objects" ? Key::Objects : Key::Other;
                                  if (f.key == Key::Other) AddKey(out_.otherKeys, key);
                              },
                              [&](EntryFrame& f) {
                                  // The names of components, template and overrides are listed
                                  // along with the unknown ones, although their values are also
                                  // routed to places of their own.
                                  f.key = EntryKey(key);
                                  if (f.key == Key::Other || f.key == Key::Components || f.key == Key::Template ||
                                      f.key == Key::Overrides)
                                      AddKey(f.entry->otherKeys, key);
                              },
                              [&](ComponentFrame& f) {
                                  f.key = ComponentKey(key);
                                  if (f.key == Key::Other) AddKey(f.entry->otherKeys, key);
                              },
                              [](auto&) {}},
                   frames_.back());
        return true;
    }

    // Returning false stops the parser, and sax_parse then returns false as well. What was read up
    // to that point stays in the outline.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = file_ + ": invalid JSON: " + json::ParseErrorMessage(e);
        return false;
    }

private:
    // What a value arriving at the structure is: a container the outline reads itself (a frame was pushed),
    // or the JSON slot it fills (null: nothing keeps it).
    struct Route {
        Json* slot = nullptr;
        bool pushed = false;
    };

    Route RouteValue(Json::value_t type) {
        const bool isObject = type == Json::value_t::object;
        const bool isArray = type == Json::value_t::array;
        // Push can reallocate the stack and move the frame being visited, so each branch returns
        // its result at once and does not touch f afterwards.
        return std::visit(
            Overloaded{
                [&](DocumentFrame&) { return isObject ? Push(RootFrame{}) : Keep(out_.rootNotObject, type); },
                [&](RootFrame& f) { return f.key == Key::Objects ? List(out_.objects, isArray, type, 0) : Route{}; },
                [&](ObjectsFrame& f) {
                    ObjectEntry& e = f.list->entries.emplace_back();
                    ++out_.entries;
                    if (!isObject) return Keep(e.notObject, type);
                    // Too deep to read: only its being an object counts, and its contents are skipped.
                    return f.depth < kMaxObjectDepth ? Push(EntryFrame{&e, f.depth}) : Route{};
                },
                [&](ComponentsFrame& f) {
                    // The entry is added before its kind is checked, so a wrong value still takes
                    // its place in the list and later entries keep their index.
                    ComponentEntry& c = f.list->entries.emplace_back();
                    ++out_.entries;
                    return isObject ? Push(ComponentFrame{&c}) : Keep(c.notObject, type);
                },
                [&](EntryFrame& f) { return EntryValue(f, isArray, type); },
                [&](ComponentFrame& f) { return Route{ComponentSlot(*f.entry, f.key)}; },
            },
            frames_.back());
    }

    Route EntryValue(const EntryFrame& f, bool isArray, Json::value_t type) {
        ObjectEntry& e = *f.entry;
        switch (f.key) {
            case Key::Components:
                return List(e.components, isArray, type, 0);
            case Key::Children:
                // Root entries have depth 0, so the children of an entry at depth 63 get 64, which
                // equals kMaxObjectDepth: they are listed, but their contents are skipped.
                return List(e.children, isArray, type, f.depth + 1);
            case Key::Id:
                // Emplacing makes the optional present even when the JSON value is null, which
                // keeps "id": null apart from a missing id. A repeated key replaces the earlier
                // value.
                return {&e.id.emplace()};
            case Key::Name:
                return {&e.name.emplace()};
            case Key::Layer:
                return {&e.layer.emplace()};
            case Key::Tag:
                return {&e.tag.emplace()};
            case Key::Active:
                return {&e.active.emplace()};
            case Key::Transform:
                return {&e.transform.emplace()};
            case Key::Template:
                return {&e.templ.emplace()};
            case Key::Overrides:
                return {&e.overrides.emplace()};
            default:
                return {};
        }
    }

    static Json* ComponentSlot(ComponentEntry& c, Key key) {
        switch (key) {
            case Key::Id:
                return &c.id.emplace();
            case Key::Type:
                return &c.type.emplace();
            case Key::Enabled:
                return &c.enabled.emplace();
            case Key::Fields:
                return &c.fields.emplace();
            default:
                return nullptr;
        }
    }

    // A list's value: its entries when it is an array; a repeated key starts the list again.
    template <class Entry>
    Route List(EntryList<Entry>& list, bool isArray, Json::value_t type, int depth) {
        // Resetting before the kind check means the last value counts alone: an array followed by
        // a repeated key with the value 3 leaves no entries, only notArray holding 3.
        list = EntryList<Entry>{};
        list.present = true;
        if (!isArray) return Keep(list.notArray, type);
        if constexpr (std::is_same_v<Entry, ObjectEntry>) {
            return Push(ObjectsFrame{&list, depth});
        } else {
            return Push(ComponentsFrame{&list});
        }
    }

    // A value kept for a message: a scalar whole, of an array or object only its kind.
    static Route Keep(std::optional<Json>& slot, Json::value_t type) {
        // The slot gets an empty container of that kind, and the null route makes the real
        // contents be skipped, so a large misplaced value costs no memory.
        if (type == Json::value_t::array || type == Json::value_t::object) {
            slot = Json(type);
            return {};
        }
        return {&slot.emplace()};
    }

    Route Push(Frame frame) {
        frames_.push_back(frame);
        return {nullptr, true};
    }

    // Only objects and arrays push a frame, so a scalar's route is just its slot. The type is
    // taken before the value is moved.
    bool Scalar(Json&& v) {
        if (values_.Busy()) {
            values_.Scalar(std::move(v));
        } else if (Json* slot = RouteValue(v.type()).slot) {
            *slot = std::move(v);
        }
        return true;
    }

    bool Start(bool object) {
        if (!values_.Busy()) {
            // A pushed frame means the outline reads the container itself. Otherwise the builder
            // takes it over, and with a null slot it still has to follow the nesting to find the
            // end.
            Route r = RouteValue(object ? Json::value_t::object : Json::value_t::array);
            if (r.pushed) return true;
            values_.Begin(r.slot);
        }
        values_.Start(object);
        return true;
    }

    bool End() {
        // The builder turns idle on the bracket that closes its value, so the next closing bracket
        // belongs to the frame on top.
        if (values_.Busy()) {
            values_.End();
        } else {
            frames_.pop_back();
        }
        return true;
    }

    TemplateOutline& out_;
    const std::string& file_;
    std::string& error_;
    std::vector<Frame> frames_;
    ValueBuilder values_;
};

}  // namespace

// Expects a fresh outline and an empty error: neither is cleared here, and an error left from
// before would make a good parse return false.
bool ParseTemplateOutline(std::string_view text, const std::string& file, TemplateOutline& out, std::string& error) {
    if (std::string problem = json::TextProblem(text); !problem.empty()) {
        error = file + ": " + problem;
        return false;
    }
    OutlineBuilder builder(out, file, error);
    return Json::sax_parse(text.begin(), text.end(), &builder) && error.empty();
}

}  // namespace engine::detail
