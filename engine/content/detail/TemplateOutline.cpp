#include "engine/content/detail/TemplateOutline.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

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
        target_ = target;
        busy_ = true;
        depth_ = 0;
    }

    void Scalar(Json&& v) {
        if (depth_ == 0) {
            if (target_) *target_ = std::move(v);
            busy_ = false;
        } else if (target_) {
            levels_[depth_ - 1].items.push_back(std::move(v));
        }
    }

    void Start(bool object) {
        ++depth_;
        if (!target_) return;
        if (levels_.size() < depth_) levels_.emplace_back();
        Level& l = levels_[depth_ - 1];
        l.object = object;
        l.items.clear();
        l.keys.clear();
    }

    void Key(const std::string& key) {
        if (target_) levels_[depth_ - 1].keys.push_back(key);
    }

    void End() {
        --depth_;
        if (!target_) {
            busy_ = depth_ > 0;
            return;
        }
        Level& l = levels_[depth_];
        Json built;
        if (l.object) {
            built = Json::object();
            auto& object = built.get_ref<Json::object_t&>();
            object.reserve(l.items.size());
            for (size_t i = 0; i < l.items.size(); ++i) {
                auto same = [&](const auto& member) { return member.first == l.keys[i]; };
                auto it = std::find_if(object.begin(), object.end(), same);
                if (it != object.end()) {
                    it->second = std::move(l.items[i]);
                } else {
                    object.emplace_back(std::move(l.keys[i]), std::move(l.items[i]));
                }
            }
        } else {
            built = Json::array_t(std::make_move_iterator(l.items.begin()), std::make_move_iterator(l.items.end()));
        }
        Scalar(std::move(built));
    }

private:
    struct Level {
        bool object = false;
        std::vector<Json> items;
        std::vector<std::string> keys;
    };
    std::vector<Level> levels_;  // reused from value to value
    Json* target_ = nullptr;
    size_t depth_ = 0;
    bool busy_ = false;
};

void AddKey(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// The parser's event handler: structure into entries, everything else through the value builder.
class OutlineBuilder {
public:
    OutlineBuilder(TemplateOutline& out, const std::string& file, std::string& error)
        : out_(out), file_(file), error_(error) {
        frames_.push_back({Kind::Document, nullptr, 0, Key::Other});
    }

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool v) { return Scalar(Json(v)); }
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
        if (values_.Busy()) {
            values_.Key(key);
            return true;
        }
        Frame& f = frames_.back();
        f.key = Key::Other;
        switch (f.kind) {
            case Kind::Root:
                if (key == "objects") {
                    f.key = Key::Objects;
                } else {
                    AddKey(out_.otherKeys, key);
                }
                break;
            case Kind::Entry: {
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
                    if (key == name) {
                        f.key = k;
                        break;
                    }
                }
                if (f.key == Key::Other || f.key == Key::Components || f.key == Key::Template ||
                    f.key == Key::Overrides)
                    AddKey(static_cast<ObjectEntry*>(f.at)->otherKeys, key);
                break;
            }
            case Kind::Component:
                if (key == "id") {
                    f.key = Key::Id;
                } else if (key == "type") {
                    f.key = Key::Type;
                } else if (key == "enabled") {
                    f.key = Key::Enabled;
                } else if (key == "fields") {
                    f.key = Key::Fields;
                } else {
                    AddKey(static_cast<ComponentEntry*>(f.at)->otherKeys, key);
                }
                break;
            default:
                break;
        }
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = InvalidJsonMessage(file_, e);
        return false;
    }

private:
    enum class Kind { Document, Root, Objects, Entry, Components, Component };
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
    struct Frame {
        Kind kind;
        void* at;   // the entry or the list of entries
        int depth;  // of the object entries inside
        Key key;
    };

    // Where a value arriving at the structure goes: a frame for the structure's own containers, else the
    // JSON slot it fills (null: nothing keeps it).
    Json* Route(Json::value_t type, bool& pushed) {
        pushed = false;
        Frame& f = frames_.back();
        const bool isObject = type == Json::value_t::object;
        const bool isArray = type == Json::value_t::array;
        switch (f.kind) {
            case Kind::Document:
                if (isObject) {
                    frames_.push_back({Kind::Root, nullptr, 0, Key::Other});
                    pushed = true;
                    return nullptr;
                }
                return Keep(out_.rootNotObject, type);
            case Kind::Root:
                if (f.key != Key::Objects) return nullptr;
                out_.hasObjects = true;
                out_.objects.clear();
                out_.objectsNotArray.reset();
                if (isArray) return Push(Kind::Objects, &out_.objects, 0, pushed);
                return Keep(out_.objectsNotArray, type);
            case Kind::Objects: {
                auto& list = *static_cast<std::vector<ObjectEntry>*>(f.at);
                ObjectEntry& e = list.emplace_back();
                ++out_.entries;
                if (!isObject) return Keep(e.notObject, type);
                // Too deep to read: only its being an object counts, and its contents are skipped.
                if (f.depth < kMaxObjectDepth) return Push(Kind::Entry, &e, f.depth, pushed);
                return nullptr;
            }
            case Kind::Components: {
                auto& list = *static_cast<std::vector<ComponentEntry>*>(f.at);
                ComponentEntry& c = list.emplace_back();
                ++out_.entries;
                return isObject ? Push(Kind::Component, &c, 0, pushed) : Keep(c.notObject, type);
            }
            case Kind::Entry:
                return EntryValue(*static_cast<ObjectEntry*>(f.at), f, isArray, type, pushed);
            case Kind::Component: {
                auto& c = *static_cast<ComponentEntry*>(f.at);
                switch (f.key) {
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
        }
        return nullptr;
    }

    Json* EntryValue(ObjectEntry& e, const Frame& f, bool isArray, Json::value_t type, bool& pushed) {
        switch (f.key) {
            case Key::Components:
                e.hasComponents = true;
                e.components.clear();
                e.componentsNotArray.reset();
                if (isArray) return Push(Kind::Components, &e.components, 0, pushed);
                return Keep(e.componentsNotArray, type);
            case Key::Children:
                e.hasChildren = true;
                e.children.clear();
                e.childrenNotArray.reset();
                if (isArray) return Push(Kind::Objects, &e.children, f.depth + 1, pushed);
                return Keep(e.childrenNotArray, type);
            case Key::Id:
                return &e.id.emplace();
            case Key::Name:
                return &e.name.emplace();
            case Key::Layer:
                return &e.layer.emplace();
            case Key::Tag:
                return &e.tag.emplace();
            case Key::Active:
                return &e.active.emplace();
            case Key::Transform:
                return &e.transform.emplace();
            case Key::Template:
                return &e.templ.emplace();
            case Key::Overrides:
                return &e.overrides.emplace();
            default:
                return nullptr;
        }
    }

    // A value kept for a message: a scalar whole, of an array or object only its kind.
    static Json* Keep(std::optional<Json>& slot, Json::value_t type) {
        if (type == Json::value_t::array || type == Json::value_t::object) {
            slot = Json(type);
            return nullptr;
        }
        return &slot.emplace();
    }

    Json* Push(Kind kind, void* at, int depth, bool& pushed) {
        frames_.push_back({kind, at, depth, Key::Other});
        pushed = true;
        return nullptr;
    }

    bool Scalar(Json&& v) {
        if (!values_.Busy()) {
            bool pushed = false;
            Json* target = Route(v.type(), pushed);
            if (target) *target = std::move(v);
            return true;
        }
        values_.Scalar(std::move(v));
        return true;
    }

    bool Start(bool object) {
        if (!values_.Busy()) {
            bool pushed = false;
            Json* target = Route(object ? Json::value_t::object : Json::value_t::array, pushed);
            if (pushed) return true;
            values_.Begin(target);
        }
        values_.Start(object);
        return true;
    }

    bool End() {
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

std::string InvalidJsonMessage(const std::string& file, const std::exception& e) {
    return file + ": invalid JSON: " + json::ParseErrorMessage(e);
}

bool ParseTemplateOutline(std::string_view text, const std::string& file, TemplateOutline& out, std::string& error) {
    if (std::string problem = json::TextProblem(text); !problem.empty()) {
        error = file + ": " + problem;
        return false;
    }
    OutlineBuilder builder(out, file, error);
    return Json::sax_parse(text.begin(), text.end(), &builder) && error.empty();
}

}  // namespace engine::detail
