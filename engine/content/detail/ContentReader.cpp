/*
 * Reads scene, template and data asset text into checked descriptions or live data assets,
 * gathering problems as messages and reading on where it can. A scene or template takes two
 * passes: ReadRoots walks the outline, gives objects and components their slots and records ids,
 * then ResolvePending compiles the field values and overrides put aside, now that later ids are
 * known. Data assets and ReadObjectFields have no first pass: they go straight to CompileFields
 * and write the result through ApplyDataFields. Nested templates and assets come from the
 * DependencySource. A description or asset is handed out only when the error list is empty.
 */
#include "engine/content/detail/ContentReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <unordered_map>

#include "engine/content/ObjectFields.h"
#include "engine/content/detail/Builder.h"
#include "engine/content/detail/TemplateOutline.h"
#include "engine/core/Component.h"
#include "engine/core/JsonValues.h"
#include "engine/core/Layers.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

using Json = nlohmann::ordered_json;

using json::Describe;
using json::ReadFloat;
using json::ReadInteger;

// Null means the key is absent. A key that holds JSON null gives a pointer to that null, so
// callers can tell the two apart. The pointer leads into the object and must not outlive it.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json* Find(const std::optional<Json>& value) { return value ? &*value : nullptr; }

// What one trial instance of a type showed. While ok is false the type cannot be used as a
// component, and the other two flags stay false.
struct ComponentProbe {
    bool ok = false;
    bool isBehaviour = false;
    bool isTransform = false;
};

// Holds the state for reading one file. For a scene or template, set desc, call ReadRoots, then
// ResolvePending. Without desc only the value half (CompileFields and what it calls) may run,
// because the first pass writes its slots and ids through desc. Most methods report a problem and
// return, and their callers carry on, so one run lists as many problems as it can.
class Reader {
public:
    Reader(const std::string& file, DependencySource& deps, std::vector<std::string>& errors)
        : file_(file), deps_(deps), errors_(errors) {}

    // Borrowed from the caller. It stays null for content without objects, and ResolveIds then
    // refuses every {"ref": ...}.
    TemplateDesc* desc = nullptr;

    // Builds "file: path: message" and leaves out a part that is empty. Once the list holds
    // kMaxErrors entries, one closing line is added and later problems are dropped; capped_ keeps
    // that line from being added again.
    void Error(const std::string& path, const std::string& message) {
        if (errors_.size() >= kMaxErrors) {
            if (!capped_) errors_.push_back(file_ + ": too many problems; the rest are not listed");
            capped_ = true;
            return;
        }
        std::string text = file_.empty() ? std::string() : file_ + ": ";
        errors_.push_back(text + (path.empty() ? "" : path + ": ") + message);
    }

    void CheckKey(const std::string& key, std::initializer_list<const char*> allowed, const std::string& path,
                  const char* what) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) Error(path, "unknown key \"" + json::Brief(key) + "\" in " + what);
    }

    // An unknown key is reported but does not stop the caller, which still reads the keys it
    // knows.
    void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& path,
                   const char* what) {
        for (auto& [key, value] : object.items()) CheckKey(key, allowed, path, what);
    }

    // ---- structure (first pass): objects, components, ids, nested templates

    void ReadRoots(const EntryList<ObjectEntry>& objects) {
        if (objects.notArray) {
            Error("", "\"objects\" must be an array, got " + Describe(*objects.notArray));
            return;
        }
        // The reserve is needed for more than speed: pendingOverrides_ keeps pointers to these
        // ObjectDescs until the second pass, and a vector that grew while being filled would move
        // them.
        desc->roots.reserve(objects.entries.size());
        for (const ObjectEntry& e : objects.entries) {
            desc->roots.emplace_back();
            ReadObject(e, desc->roots.back(), "", 0);
        }
    }

    // Unknown keys of an entry the outline read; `allowed` are those of the few it keeps by name.
    void CheckOtherKeys(const std::vector<std::string>& keys, std::initializer_list<const char*> allowed,
                        const std::string& path, const char* what) {
        for (const std::string& key : keys) CheckKey(key, allowed, path, what);
    }

    // Hands out an index, not a reference, because a later push_back may move the slots.
    // First-pass code should reach a slot through desc->slots[index] each time.
    int NewSlot(SlotInfo info) {
        desc->slots.push_back(std::move(info));
        return static_cast<int>(desc->slots.size()) - 1;
    }

    // A missing id is fine: the slot simply cannot be referred to. When an id is used twice,
    // emplace keeps the first owner; with id 4 on slots 1 and 6, it still leads to slot 1 and the
    // second use is reported.
    void ReadId(const Json* id, int slot, const std::string& path) {
        if (!id) return;
        int64_t value = 0;
        if (!ReadInteger(*id, value)) {
            Error(path, "\"id\" must be an integer, got " + Describe(*id));
            return;
        }
        if (!desc->idToSlot.emplace(value, slot).second) Error(path, "id " + std::to_string(value) + " is used twice");
    }

    // Accepts a layer name or an integer from 0 up to, but not including, Layers::kCount. On a
    // problem the layer passed in keeps its value, which CompileOverrides relies on to notice
    // failure.
    void ReadLayer(const Json& j, int& layer, const std::string& path) {
        if (j.is_string()) {
            int l = Layers::NameToLayer(j.get<std::string>());
            if (l < 0) {
                Error(path, "unknown layer \"" + json::Brief(j.get_ref<const std::string&>()) + "\"");
            } else {
                layer = l;
            }
            return;
        }
        int64_t n = -1;
        if (!ReadInteger(j, n) || n < 0 || n >= Layers::kCount) {
            Error(path, "\"layer\" must be a layer name or a number 0..31, got " + Describe(j));
            return;
        }
        layer = static_cast<int>(n);
    }

    bool ReadString(const Json& entry, const char* key, std::string& out, const std::string& path) {
        return ReadString(Find(entry, key), key, out, path);
    }

    // True only when out was set. False covers both a missing key and a value of the wrong type,
    // but only the wrong type is reported here, so a caller that needs the key must report its
    // absence itself.
    bool ReadString(const Json* j, const char* key, std::string& out, const std::string& path) {
        if (!j) return false;
        if (!j->is_string()) {
            Error(path, std::string("\"") + key + "\" must be a string, got " + Describe(*j));
            return false;
        }
        out = j->get<std::string>();
        return true;
    }

    bool ReadBool(const Json& entry, const char* key, bool& out, const std::string& path) {
        return ReadBool(Find(entry, key), key, out, path);
    }

    // As with strings, a missing or wrong value leaves out as it was, so the default the caller
    // put there survives.
    bool ReadBool(const Json* j, const char* key, bool& out, const std::string& path) {
        if (!j) return false;
        if (!j->is_boolean()) {
            Error(path, std::string("\"") + key + "\" must be true or false, got " + Describe(*j));
            return false;
        }
        out = j->get<bool>();
        return true;
    }

    // Each part is optional and is set only when its key is present and readable. An absent
    // "scale" therefore stays unset instead of turning into some default, which lets an override
    // change the position alone.
    void ReadPose(const Json& j, PoseDesc& pose, const std::string& path) {
        if (!j.is_object()) {
            Error(path, "\"transform\" must be an object, got " + Describe(j));
            return;
        }
        CheckKeys(j, {"position", "rotation", "scale"}, path, "a transform");
        // A pose reads like the fields of those types; its messages name the pose's keys.
        auto read = [&](const char* key, auto& slot, const char* expected) {
            const Json* v = Find(j, key);
            if (!v) return;
            typename std::decay_t<decltype(slot)>::value_type value;
            // The reader's own problem text is thrown away by the empty callback; the message
            // below names the key and the accepted forms instead.
            if (ReadContentValue(*v, value, [](const std::string&) {})) {
                slot = value;
            } else {
                Error(path, std::string("\"") + key + "\" must be " + expected);
            }
        };
        read("position", pose.position, "an array of 3 numbers");
        read("rotation", pose.rotation, "3 Euler angles in degrees or 4 quaternion components");
        read("scale", pose.scale, "an array of 3 numbers");
    }

    // Fills od and then its children, depth first. The name has to be settled first, since it
    // forms the path used in later messages; the slot must exist before the id, the components and
    // the children are read. On an early return od is left incomplete, but the reported error
    // keeps the description from being handed out.
    void ReadObject(const ObjectEntry& e, ObjectDesc& od, const std::string& parentPath, int depth) {
        if (e.notObject) {
            Error(parentPath, "an object entry must be a JSON object, got " + Describe(*e.notObject));
            return;
        }
        // Roots have depth 0, so exactly kMaxObjectDepth levels are accepted. The limit bounds
        // this recursion; the depth inside a nested template is not counted here.
        if (depth >= kMaxObjectDepth) {
            Error(parentPath, "objects are nested too deeply (more than " + std::to_string(kMaxObjectDepth) + ")");
            return;
        }
        const Json* templ = Find(e.templ);
        std::string name;
        // The object's own path is not known until its name is, so a bad name is reported under
        // the parent's path, or "(root)" when there is none.
        bool hasName = ReadString(Find(e.name), "name", name, parentPath.empty() ? std::string("(root)") : parentPath);
        if (templ) {
            std::string address;
            if (!templ->is_string()) {
                Error(parentPath, "\"template\" must be an address, got " + Describe(*templ));
            } else {
                address = templ->get<std::string>();
                if (!hasName) name = address;
                std::string error;
                od.nested = deps_.Template(address, error);
                if (!od.nested) Error(parentPath.empty() ? name : parentPath + "/" + name, error);
            }
            if (od.nested && !hasName && !od.nested->roots.empty()) name = od.nested->roots[0].name;
        } else if (!hasName) {
            name = "GameObject";
        }
        od.name = name;
        od.hasName = hasName;
        od.path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string& path = od.path;

        // The two kinds of entry allow different keys: "components" on a template instance and
        // "overrides" on a plain object are both reported as unknown.
        if (templ) {
            CheckOtherKeys(e.otherKeys, {"template", "overrides"}, path, "a template instance");
        } else {
            CheckOtherKeys(e.otherKeys, {"components"}, path, "an object");
        }

        SlotInfo info;
        info.nested = od.nested.get();
        info.path = path;
        // Slots are numbered as the tree is walked: the object, its components, then its children.
        // A first root with two components and one child takes slot 0 for itself, 1 and 2 for the
        // components and 3 for the child.
        od.slot = NewSlot(std::move(info));
        // Counts the object entries of this file; an instance adds one, whatever its template
        // contains.
        ++desc->objectCount;
        ReadId(Find(e.id), od.slot, path);

        if (const Json* layer = Find(e.layer)) {
            ReadLayer(*layer, od.layer, path);
            od.hasLayer = true;
        }
        od.hasTag = ReadString(Find(e.tag), "tag", od.tag, path);
        od.hasActive = ReadBool(Find(e.active), "active", od.active, path);
        if (const Json* t = Find(e.transform)) ReadPose(*t, od.pose, path);

        if (!templ && e.components.present) {
            if (e.components.notArray) {
                Error(path, "\"components\" must be an array, got " + Describe(*e.components.notArray));
            } else {
                // pendingFields_ keeps a pointer to the fields of each ComponentDesc, so this
                // vector must not reallocate while it is filled.
                od.components.reserve(e.components.entries.size());
                for (const ComponentEntry& c : e.components.entries) {
                    od.components.emplace_back();
                    ReadComponent(c, od.components.back(), od.slot, path);
                }
            }
        }
        if (const Json* overrides = Find(e.overrides)) {
            // Put aside because overrides may hold references to ids not read yet. When the
            // template could not be loaded there is nothing to check them against, and that
            // failure is already reported.
            if (od.nested) pendingOverrides_.push_back({&od, overrides});
        }
        if (e.children.present) {
            if (e.children.notArray) {
                Error(path, "\"children\" must be an array, got " + Describe(*e.children.notArray));
            } else {
                // Reserved for the same reason as the roots: a child that is an instance may have
                // its address kept in pendingOverrides_.
                od.children.reserve(e.children.entries.size());
                for (const ObjectEntry& c : e.children.entries) {
                    od.children.emplace_back();
                    ReadObject(c, od.children.back(), path, depth + 1);
                }
            }
        }
    }

    // Finds out by trial what a type is: the factory makes one instance, dynamic_cast tests it,
    // and it is destroyed on return. So reading content runs the constructor of each component
    // type it names. The answer is cached per type, and a type without a factory, or one that is
    // no component, is cached as not ok.
    const ComponentProbe& Probe(const TypeInfo& type) {
        auto it = probes_.find(&type);
        if (it != probes_.end()) return it->second;
        ComponentProbe p;
        if (type.isObject && type.factory) {
            std::unique_ptr<Object> made = type.factory();
            if (auto* c = dynamic_cast<Component*>(made.get())) {
                p.ok = true;
                p.isBehaviour = dynamic_cast<Behaviour*>(c) != nullptr;
                p.isTransform = dynamic_cast<Transform*>(c) != nullptr;
            }
        }
        // The reference stays valid when more types are probed, because unordered_map does not
        // move its elements on a rehash.
        return probes_.emplace(&type, p).first->second;
    }

    // Checks the entry and gives it a slot, but leaves its field values for the second pass. An
    // entry that fails before NewSlot gets no slot and its id is not recorded, so references to
    // that id are reported as dangling too.
    void ReadComponent(const ComponentEntry& e, ComponentDesc& cd, int objectSlot, const std::string& objectPath) {
        if (e.notObject) {
            Error(objectPath, "a component entry must be a JSON object, got " + Describe(*e.notObject));
            return;
        }
        std::string typeName;
        if (!ReadString(Find(e.type), "type", typeName, objectPath)) {
            // ReadString has already reported a "type" that is not a string; only its absence is
            // left to report.
            if (!e.type) Error(objectPath, "a component entry needs a \"type\"");
            return;
        }
        cd.path = objectPath + " <" + typeName + ">";
        CheckOtherKeys(e.otherKeys, {}, cd.path, "a component");
        const TypeInfo* type = TypeRegistry::Instance().FindLoose(typeName);
        if (!type) {
            Error(objectPath, "unknown component type \"" + typeName + "\"");
            return;
        }
        const ComponentProbe& probe = Probe(*type);
        if (!probe.ok) {
            Error(objectPath, "\"" + typeName + "\" is not a component type that content can create");
            return;
        }
        cd.type = type;
        cd.isBehaviour = probe.isBehaviour;
        cd.isTransform = probe.isTransform;
        SlotInfo info;
        info.isComponent = true;
        info.type = type;
        info.objectSlot = objectSlot;
        info.path = cd.path;
        cd.slot = NewSlot(std::move(info));
        // Kept in file order. That order decides which component a reference or listener picks
        // when several of them match.
        desc->slots[objectSlot].componentSlots.push_back(cd.slot);
        ReadId(Find(e.id), cd.slot, cd.path);
        if (e.enabled) {
            if (!cd.isBehaviour) {
                Error(cd.path, "only behaviours have \"enabled\"");
            } else {
                ReadBool(Find(e.enabled), "enabled", cd.enabled, cd.path);
            }
        }
        // The pointers lead into the ComponentDesc and the outline's JSON, so both must stay where
        // they are until ResolvePending has run.
        if (const Json* fields = Find(e.fields)) pendingFields_.push_back({type, &cd.fields, fields, cd.path});
    }

    // ---- values (second pass): every id is known now

    void ResolvePending() {
        // Must run after ReadRoots has finished. A field of the first object may say {"ref": 7}
        // while id 7 belongs to the last one, and the slots must have stopped growing because
        // ResolveIds hands out pointers to them.
        for (auto& p : pendingFields_) CompileFields(*p.type, *p.fields, *p.out, p.path, 0);
        for (auto& p : pendingOverrides_) CompileOverrides(*p.object, *p.overrides);
    }

    // Turns a JSON object into writes in the order of its keys. An unknown field or a bad value is
    // reported and skipped, and the others are still compiled. Nothing is written to an object
    // here. CompileValue calls this again for a record, so depth carries the nesting so far.
    void CompileFields(const TypeInfo& type, const Json& fields, std::vector<FieldWrite>& out, const std::string& path,
                       int depth) {
        if (!fields.is_object()) {
            Error(path, "\"fields\" must be an object, got " + Describe(fields));
            return;
        }
        out.reserve(fields.size());
        std::string where;  // one buffer for every field's path
        where.reserve(path.size() + 32);
        where = path;
        // The buffer is cut back to the path for each key, so with the path "Door <Hinge>" the
        // fields report as "Door <Hinge>.speed" and then "Door <Hinge>.angle".
        for (auto& [key, value] : fields.items()) {
            const TypeInfo* declaredOn = nullptr;
            const FieldInfo* field = type.FindField(key, &declaredOn);
            if (!field) {
                Error(path, "unknown field \"" + json::Brief(key) + "\" on " + type.fullName);
                continue;
            }
            FieldWrite w;
            w.field = field;
            w.declaredOn = declaredOn;
            where.resize(path.size());
            where += '.';
            where += key;
            if (CompileValue(field->type, value, w.value, where, depth)) out.push_back(std::move(w));
        }
    }

    // Compiles one value by its declared type, calling itself for list elements and, through
    // CompileFields, for records. False means the value must not be used, and the reason has been
    // reported.
    bool CompileValue(const FieldType& t, const Json& j, ValueDesc& out, const std::string& path, int depth) {
        // Only the address is kept, so the type information must outlive the compiled value.
        out.type = &t;
        if (depth > kMaxValueDepth) {
            Error(path, "values are nested too deeply");
            return false;
        }
        // A plain type makes its own storage and reads the JSON into it; the kinds below need
        // their parts compiled one by one.
        if (t.IsPlain()) {
            out.plain = t.Make();
            return t.ReadContent(j, out.plain.get(), [&](const std::string& problem) { Error(path, problem); });
        }
        auto wrong = [&](const std::string& expected) {
            Error(path, "expected " + expected + ", got " + Describe(j));
            return false;
        };
        switch (t.Kind()) {
            case FieldKind::ObjectRef:
                return CompileRef(t, j, out, path);
            case FieldKind::Struct: {
                const TypeInfo* record = t.TargetType();
                if (!record || record->isObject) {
                    Error(path, "the field's record type is not registered");
                    return false;
                }
                if (!j.is_object()) return wrong("an object of " + record->fullName + " fields");
                out.record = record;
                size_t before = errors_.size();
                CompileFields(*record, j, out.fields, path, depth + 1);
                return errors_.size() == before;
            }
            case FieldKind::List: {
                if (!t.element || t.element->Kind() == FieldKind::Bool) {
                    Error(path, "lists of bool cannot be set from content");
                    return false;
                }
                if (!j.is_array()) return wrong("an array");
                // Sized up front so that item i always belongs to array element i, even when an
                // earlier element fails.
                out.items.resize(j.size());
                bool ok = true;
                std::string where;
                where.reserve(path.size() + 8);
                where = path;
                for (size_t i = 0; i < j.size(); ++i) {
                    where.resize(path.size());
                    where += '[';
                    where += std::to_string(i);
                    where += ']';
                    // The call stands before "&& ok" on purpose. The other way round, the first
                    // bad element would stop the rest from being checked; as it is, for a list of
                    // numbers [1, "x", "y"] reports both [1] and [2].
                    ok = CompileValue(*t.element, j[i], out.items[i], where, depth + 1) && ok;
                }
                return ok;
            }
            case FieldKind::Event:
                return CompileListeners(j, out, path);
            default:
                break;
        }
        Error(path, "this field's type cannot be set from content");
        return false;
    }

    // Ids of a reference ("ref": 5 or "9/5") to slots; the scope the last slot lives in is returned too.
    bool ResolveIds(const Json& r, RefPath& path, const SlotInfo*& final, const TemplateDesc*& scope,
                    const std::string& where) {
        if (!desc) {
            Error(where, "{\"ref\": ...} names objects of a scene or template; this file has none");
            return false;
        }
        std::vector<int64_t> ids;
        // A bare number is a path of one id, so {"ref": 5} and {"ref": "5"} give the same result.
        if (r.is_number_integer()) {
            int64_t v = 0;
            if (!ReadInteger(r, v)) {
                Error(where, "no object or component has the id " + json::BriefValue(r));
                return false;
            }
            ids.push_back(v);
        } else if (r.is_string()) {
            const auto& text = r.get_ref<const std::string&>();
            size_t start = 0;
            // The test is <=, so that a trailing slash is caught. "9/5" gives 9, then 5, and stops
            // at the end of the text. "9/" gives 9, then one more round with start at 2 finds an
            // empty part and fails. An empty string fails in the same way on the first round.
            while (start <= text.size()) {
                size_t slash = text.find('/', start);
                if (slash == std::string::npos) slash = text.size();
                int64_t v = 0;
                auto res = std::from_chars(text.data() + start, text.data() + slash, v);
                // from_chars stops at the first character that is no digit, so the end pointer
                // must be compared too; otherwise "5x" would pass as 5.
                if (res.ec != std::errc() || res.ptr != text.data() + slash || slash == start) {
                    Error(where, "a reference path must be ids joined by '/', got \"" + text + "\"");
                    return false;
                }
                ids.push_back(v);
                start = slash + 1;
                if (slash == text.size()) break;
            }
        } else {
            Error(where, "\"ref\" must be an id or a path of ids, got " + Describe(r));
            return false;
        }
        // Each id is looked up in the scope reached so far. For "9/5", id 9 is found in this file
        // and must be a template instance, the scope then becomes its template, and 5 is found
        // there. The path receives one slot index per step, each valid only in its own scope.
        scope = desc;
        for (size_t k = 0; k < ids.size(); ++k) {
            auto it = scope->idToSlot.find(ids[k]);
            if (it == scope->idToSlot.end()) {
                Error(where,
                      "dangling reference: no id " + std::to_string(ids[k]) +
                          (scope == desc ? std::string(" in this file") : " in template \"" + scope->address + "\""));
                return false;
            }
            path.push_back(it->second);
            const SlotInfo& s = scope->slots[it->second];
            if (k + 1 < ids.size()) {
                if (!s.nested) {
                    Error(where,
                          "id " + std::to_string(ids[k]) + " is not a template instance, so the path goes nowhere");
                    return false;
                }
                scope = s.nested;
            } else {
                // If the last slot is itself an instance, scope still names the file that contains
                // it, not its template; ComponentsOf takes that further step.
                final = &s;
            }
        }
        return true;
    }

    // The component slots of an object slot; for a nested instance those of the template's root.
    static std::pair<const TemplateDesc*, const std::vector<int>*> ComponentsOf(const TemplateDesc* scope,
                                                                                const SlotInfo& object) {
        // An instance has no component list of its own, because "components" is not allowed beside
        // "template". The scope is returned with the list since the slot numbers belong to the
        // template's slots, not to those of the caller's scope.
        if (object.nested) {
            const TemplateDesc* inner = object.nested;
            if (inner->roots.empty() || inner->roots[0].slot < 0) return {inner, nullptr};
            return {inner, &inner->slots[inner->roots[0].slot].componentSlots};
        }
        return {scope, &object.componentSlots};
    }

    // An object reference whose field holds a component type names that component of the object.
    bool NarrowToComponent(const TypeInfo& want, RefPath& path, const SlotInfo& object, const TemplateDesc* scope,
                           const std::string& where, const Json& label) {
        auto [inner, comps] = ComponentsOf(scope, object);
        if (comps) {
            // The first component in file order that is of the wanted type, or derived from it, is
            // chosen.
            for (int slot : *comps) {
                const SlotInfo& c = inner->slots[slot];
                if (c.type && c.type->IsA(want)) {
                    // For a plain object the component lives in the same scope, so its slot
                    // replaces the object's: {3} becomes {4}. For an instance it lives inside the
                    // template, so the path grows by a step: {2} becomes {2, 1}.
                    if (object.nested) {
                        path.push_back(slot);
                    } else {
                        path.back() = slot;
                    }
                    return true;
                }
            }
        }
        Error(where,
              "reference " + json::BriefValue(label) + " names an object without a " + want.fullName + " component");
        return false;
    }

    // Accepts null or an object with exactly one key, "ref" or "asset". The place is stored in
    // out.where first, so that it is there for the value's later use, even for a null reference.
    bool CompileRef(const FieldType& t, const Json& j, ValueDesc& out, const std::string& path) {
        out.where = path;
        // Success with neither isRef nor an asset set: this is how an explicit null is
        // represented.
        if (j.is_null()) return true;
        if (!j.is_object() || j.size() != 1 || (!Find(j, "ref") && !Find(j, "asset"))) {
            Error(path, "a reference must be null, {\"ref\": id} or {\"asset\": \"address\"}, got " + Describe(j));
            return false;
        }
        const TypeInfo* want = t.TargetType();
        if (const Json* r = Find(j, "ref")) {
            const SlotInfo* final = nullptr;
            const TemplateDesc* scope = nullptr;
            if (!ResolveIds(*r, out.ref, final, scope, path)) return false;
            out.isRef = true;
            if (!want) return true;  // checked when built: the field's type is not registered
            if (final->isComponent) {
                if (final->type && !final->type->IsA(*want)) {
                    Error(path, "reference " + json::BriefValue(*r) + " is a " + final->type->fullName +
                                    ", but the field holds " + want->fullName);
                    return false;
                }
                return true;
            }
            // The author named an object but the field may hold a component type, so the path is
            // changed to lead to a matching component, or the reference is refused.
            return NarrowToComponent(*want, out.ref, *final, scope, path, *r);
        }
        const Json& a = *Find(j, "asset");
        if (!a.is_string()) {
            Error(path, "\"asset\" must be an address, got " + Describe(a));
            return false;
        }
        std::string error;
        out.asset = deps_.Asset(a.get<std::string>(), error);
        if (!out.asset) {
            Error(path, error);
            return false;
        }
        if (want) {
            const TypeInfo* have = TypeRegistry::Instance().FindFor(*out.asset);
            // The type is compared only when the registry knows the asset's type; otherwise the
            // asset is accepted as it is.
            if (have && !have->IsA(*want)) {
                Error(path, "asset \"" + json::Brief(a.get_ref<const std::string&>()) + "\" is a " + have->fullName +
                                ", but the field holds " + want->fullName);
                return false;
            }
        }
        return true;
    }

    // The method a listener calls on a referenced target: on a component, or on the first component of an
    // object that has it.
    const MethodInfo* FindListenerMethod(const std::string& method, RefPath& path, const SlotInfo& final,
                                         const TemplateDesc* scope) {
        // A reference straight to a component searches that component alone. An object is searched
        // through its components in file order, and the path is then adjusted as in
        // NarrowToComponent. When nothing is found the path is left alone.
        if (final.isComponent) return final.type ? final.type->FindMethod(method) : nullptr;
        auto [inner, comps] = ComponentsOf(scope, final);
        if (!comps) return nullptr;
        for (int slot : *comps) {
            const SlotInfo& c = inner->slots[slot];
            if (const MethodInfo* m = c.type ? c.type->FindMethod(method) : nullptr) {
                if (final.nested) {
                    path.push_back(slot);
                } else {
                    path.back() = slot;
                }
                return m;
            }
        }
        return nullptr;
    }

    // Compiles each listener on its own: a bad one is reported and left out, and the loop goes on
    // to the next. The target is resolved before the argument because the method found on it
    // decides what kind of argument is allowed.
    bool CompileListeners(const Json& j, ValueDesc& out, const std::string& path) {
        out.where = path;
        if (!j.is_array()) {
            Error(path, "an event's listeners must be an array, got " + Describe(j));
            return false;
        }
        size_t before = errors_.size();
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& e = j[i];
            std::string where = path + "[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                Error(where, "a listener must be an object with \"target\" and \"method\"");
                continue;
            }
            CheckKeys(e, {"target", "method", "arg", "dynamic"}, where, "a listener");
            ListenerDesc l;
            if (!ReadString(e, "method", l.method, where)) {
                if (!Find(e, "method")) Error(where, "a listener needs a \"method\"");
                continue;
            }
            ReadBool(e, "dynamic", l.dynamic, where);
            const Json* target = Find(e, "target");
            if (!target || !target->is_object() || target->size() != 1 ||
                (!Find(*target, "ref") && !Find(*target, "asset"))) {
                Error(where, "a listener's \"target\" must be {\"ref\": id} or {\"asset\": \"address\"}");
                continue;
            }
            const MethodInfo* m = nullptr;
            std::string targetName;
            if (const Json* r = Find(*target, "ref")) {
                const SlotInfo* final = nullptr;
                const TemplateDesc* scope = nullptr;
                if (!ResolveIds(*r, l.target, final, scope, where)) continue;
                targetName = "reference " + json::BriefValue(*r);
                m = FindListenerMethod(l.method, l.target, *final, scope);
            } else {
                const Json& a = *Find(*target, "asset");
                std::string error;
                // A null result stands for two failures, an "asset" that is no string and an
                // address that cannot be resolved. The message below picks its text by testing for
                // the string again.
                l.assetTarget = a.is_string() ? deps_.Asset(a.get<std::string>(), error) : nullptr;
                if (!l.assetTarget) {
                    Error(where, a.is_string() ? error : "\"asset\" must be an address");
                    continue;
                }
                targetName = "asset " + json::BriefValue(a);
                const TypeInfo* type = TypeRegistry::Instance().FindFor(*l.assetTarget);
                m = type ? type->FindMethod(l.method) : nullptr;
            }
            if (!m) {
                Error(where, targetName + " has no method \"" + l.method + "\" that content can call");
                continue;
            }
            // The kind comes from the method, not from the JSON, and must be set before
            // CompileArgument, which switches on it. Without an "arg" the argument keeps its
            // initial value.
            l.argument.kind = m->arg;
            if (const Json* arg = Find(e, "arg")) {
                if (l.dynamic || m->arg == ArgKind::None) {
                    Error(where, l.dynamic ? "a dynamic listener takes the event's value, not \"arg\""
                                           : "method \"" + l.method + "\" takes no argument");
                    continue;
                }
                if (!CompileArgument(*arg, l, where)) continue;
            }
            out.listeners.push_back(std::move(l));
        }
        return errors_.size() == before;
    }

    // Reads the JSON as the kind already stored in the argument, without converting between kinds:
    // the text "3" is no Int. A case that does not fit breaks out of the switch to reach the one
    // shared message; a case with a message of its own returns directly.
    bool CompileArgument(const Json& arg, ListenerDesc& l, const std::string& where) {
        MethodArg& a = l.argument;
        switch (a.kind) {
            case ArgKind::Int: {
                int32_t v = 0;
                if (!ReadInteger(arg, v)) break;
                a.i = v;
                return true;
            }
            case ArgKind::Float:
                if (!ReadFloat(arg, a.f)) break;
                return true;
            case ArgKind::String:
                if (!arg.is_string()) break;
                a.s = arg.get<std::string>();
                return true;
            case ArgKind::Bool:
                if (!arg.is_boolean()) break;
                a.b = arg.get<bool>();
                return true;
            case ArgKind::Object: {
                if (arg.is_null()) return true;
                if (arg.is_object() && arg.size() == 1 && Find(arg, "ref")) {
                    const SlotInfo* final = nullptr;
                    const TemplateDesc* scope = nullptr;
                    // The path is kept exactly as the ids give it: unlike a field reference, it is
                    // not led on from an object to one of its components.
                    return ResolveIds(*Find(arg, "ref"), l.argumentRef, final, scope, where);
                }
                if (arg.is_object() && arg.size() == 1 && Find(arg, "asset") && Find(arg, "asset")->is_string()) {
                    std::string error;
                    a.object = deps_.Asset(Find(arg, "asset")->get<std::string>(), error);
                    if (!a.object) {
                        Error(where, error);
                        return false;
                    }
                    return true;
                }
                break;
            }
            case ArgKind::None:
                break;
        }
        Error(where, "\"arg\" does not suit the method's argument, got " + Describe(arg));
        return false;
    }

    // Compiles changes to one instance. The keys are ids of the nested template, and the slots
    // stored index that template's slots, not this file's. Values that are not given stay unset,
    // so they can be told apart from values given.
    void CompileOverrides(ObjectDesc& od, const Json& overrides) {
        const std::string& path = od.path;
        if (!overrides.is_object()) {
            Error(path, "\"overrides\" must be an object keyed by ids inside the template, got " + Describe(overrides));
            return;
        }
        const TemplateDesc& nested = *od.nested;
        for (auto& [key, value] : overrides.items()) {
            std::string where = path + " overrides " + json::Brief(key);
            int64_t id = 0;
            auto res = std::from_chars(key.data(), key.data() + key.size(), id);
            // The whole key must be one number. "7" is accepted; "7/5" stops at the slash and is
            // refused, so an override reaches the template's own ids and not those of templates
            // nested deeper.
            if (res.ec != std::errc() || res.ptr != key.data() + key.size()) {
                Error(where, "an override's key must be an id inside the template");
                continue;
            }
            auto it = nested.idToSlot.find(id);
            if (it == nested.idToSlot.end()) {
                Error(where, "dangling override: template \"" + nested.address + "\" has no id " + key);
                continue;
            }
            if (!value.is_object()) {
                Error(where, "an override must be an object, got " + Describe(value));
                continue;
            }
            const SlotInfo& s = nested.slots[it->second];
            OverrideDesc o;
            o.slot = it->second;
            if (s.isComponent) {
                CheckKeys(value, {"enabled", "fields"}, where, "a component override");
                bool enabled = true;
                if (ReadBool(value, "enabled", enabled, where)) {
                    // The slot records only the component's type, so it is probed here; the cache
                    // belongs to this Reader and may not have met the type yet.
                    if (!Probe(*s.type).isBehaviour) {
                        Error(where, "only behaviours have \"enabled\"");
                    } else {
                        o.enabled = enabled;
                    }
                }
                if (const Json* fields = Find(value, "fields")) {
                    // References in these values are resolved from this file, not from the
                    // template. Under key "7" of instance 9, {"ref": 5} means id 5 of this file,
                    // while id 5 of the template is written "9/5".
                    CompileFields(*s.type, *fields, o.fields, where + " <" + s.type->fullName + ">", 0);
                }
            } else {
                CheckKeys(value, {"name", "active", "layer", "tag", "transform"}, where, "an object override");
                std::string text;
                if (ReadString(value, "name", text, where)) o.name = text;
                if (ReadString(value, "tag", text, where)) o.tag = text;
                bool active = true;
                if (ReadBool(value, "active", active, where)) o.active = active;
                if (const Json* layer = Find(value, "layer")) {
                    // -1 marks "not read": ReadLayer leaves it in place after reporting a problem,
                    // and o.layer then stays unset.
                    int l = -1;
                    ReadLayer(*layer, l, where);
                    if (l >= 0) o.layer = l;
                }
                if (const Json* t = Find(value, "transform")) ReadPose(*t, o.pose, where);
            }
            od.overrides.push_back(std::move(o));
        }
    }

private:
    // Field values waiting for the second pass. out and fields are borrowed, from the description
    // and the outline; the path is a copy.
    struct PendingFields {
        const TypeInfo* type;
        std::vector<FieldWrite>* out;
        const Json* fields;
        std::string path;
    };
    // Overrides waiting for the second pass. The object is queued only when its template was
    // loaded, so CompileOverrides can use nested without testing it.
    struct PendingOverrides {
        ObjectDesc* object;
        const Json* overrides;
    };

    // These three are references to what the caller owns, so the file name, the source and the
    // error list must outlive the Reader.
    const std::string& file_;
    DependencySource& deps_;
    std::vector<std::string>& errors_;
    bool capped_ = false;
    std::unordered_map<const TypeInfo*, ComponentProbe> probes_;
    std::vector<PendingFields> pendingFields_;
    std::vector<PendingOverrides> pendingOverrides_;
};

// Adds one message on a syntax problem and returns false; the contents of out should then not be
// used.
bool ParseJson(std::string_view text, const std::string& file, Json& out, std::vector<std::string>& errors) {
    std::string problem = json::Parse(text, out);
    if (!problem.empty()) errors.push_back(file + ": " + problem);
    return problem.empty();
}

// Field objects inside other files (animation content) name no other assets.
class NoDependencies final : public DependencySource {
public:
    std::shared_ptr<const TemplateDesc> Template(const std::string&, std::string& error) override {
        error = "no template can be named here";
        return nullptr;
    }
    Object* Asset(const std::string& address, std::string& error) override {
        error = "no asset can be named here (\"" + address + "\")";
        return nullptr;
    }
};

}  // namespace

}  // namespace engine::detail

namespace engine {

// Reads fields into an object that already exists, for JSON held inside other content. An empty
// result means success. References by id are refused because the Reader gets no desc, and assets
// because NoDependencies resolves none.
std::vector<std::string> ReadObjectFields(const nlohmann::ordered_json& fields, const TypeInfo& type, Object& target) {
    using namespace detail;
    std::vector<std::string> errors;
    // A named string, since the Reader keeps a reference to it and a temporary would be gone after
    // the constructor. Being empty, it drops the file part from messages, which start with the
    // type's name instead.
    const std::string noFile;
    try {
        NoDependencies deps;
        Reader reader(noFile, deps, errors);
        std::vector<FieldWrite> writes;
        reader.CompileFields(type, fields, writes, type.fullName, 0);
        // Writing starts only if the whole JSON compiled, so a bad field found while reading
        // leaves the target untouched.
        if (errors.empty()) ApplyDataFields(writes, target, type.fullName, errors);
    } catch (const std::exception& e) {
        errors.push_back(type.fullName + ": cannot read: " + e.what());
    }
    return errors;
}

}  // namespace engine

namespace engine::detail {

// The part after the last slash, up to its first dot: "levels/Forest.scene.json" gives "Forest". A
// leading dot does not count, so ".hidden" stays whole.
std::string AddressStem(const std::string& address) {
    auto slash = address.rfind('/');
    std::string last = slash == std::string::npos ? address : address.substr(slash + 1);
    auto dot = last.find('.');
    if (dot != std::string::npos && dot > 0) last.resize(dot);
    return last;
}

// Reads a scene or template. The result has either a description or errors, and exceptions derived
// from std::exception become an error as well. A template needs exactly one root; a scene may have
// any number, even none.
TemplateReadResult ReadTemplate(std::string_view text, const std::string& file, const std::string& address, bool scene,
                                DependencySource& deps) {
    TemplateReadResult result;
    try {
        // Must live until ResolvePending returns, because the pending fields and overrides point
        // into its JSON.
        TemplateOutline outline;
        std::string syntax;
        if (!ParseTemplateOutline(text, file, outline, syntax)) {
            result.errors.push_back(std::move(syntax));
            return result;
        }
        auto desc = std::make_shared<TemplateDesc>();
        desc->address = address;
        desc->file = file;
        desc->slots.reserve(outline.entries);
        desc->idToSlot.reserve(outline.entries);
        Reader reader(file, deps, result.errors);
        reader.desc = desc.get();
        if (outline.rootNotObject) {
            reader.Error("", "expected an object with \"objects\" at the top, got " + Describe(*outline.rootNotObject));
            return result;
        }
        reader.CheckOtherKeys(outline.otherKeys, {}, "", scene ? "a scene file" : "a template file");
        if (!outline.objects.present) {
            reader.Error("", "missing \"objects\"");
            return result;
        }
        reader.ReadRoots(outline.objects);
        // The test for notArray avoids a second, misleading message about zero roots when
        // ReadRoots has already refused "objects".
        if (!scene && !outline.objects.notArray && outline.objects.entries.size() != 1) {
            reader.Error("", "a template must have exactly one root object, this one has " +
                                 std::to_string(outline.objects.entries.size()));
        }
        // Runs even after errors in the structure, so that problems in the values are listed in
        // the same run.
        reader.ResolvePending();
        if (!result.errors.empty()) return result;
        // Indexing the first root is allowed because a template without exactly one has returned
        // by now. A scene may be empty, so it is named after its address.
        desc->name = scene ? AddressStem(address) : desc->roots[0].name;
        result.desc = std::move(desc);
    } catch (const std::exception& e) {
        result.errors.push_back(file + ": cannot read: " + e.what());
        result.desc.reset();
    }
    return result;
}

// Reads a single asset object. The file has no ids, so desc stays null and its fields can refer to
// other assets but not to objects.
DataAssetReadResult ReadDataAsset(std::string_view text, const std::string& file, const std::string& address,
                                  DependencySource& deps) {
    DataAssetReadResult result;
    try {
        Json root;
        if (!ParseJson(text, file, root, result.errors)) return result;
        Reader reader(file, deps, result.errors);
        if (!root.is_object()) {
            reader.Error("", "expected an object with \"type\" and \"fields\", got " + Describe(root));
            return result;
        }
        reader.CheckKeys(root, {"type", "fields"}, "", "a data asset file");
        std::string typeName;
        if (!reader.ReadString(root, "type", typeName, "")) {
            if (!Find(root, "type")) reader.Error("", "missing \"type\"");
            return result;
        }
        const TypeInfo* type = TypeRegistry::Instance().FindLoose(typeName);
        if (!type) {
            reader.Error("", "unknown data asset type \"" + typeName + "\"");
            return result;
        }
        // The instance made to check the type is not a throwaway, as it is in Probe: if it proves
        // to be a DataAsset, it becomes the result.
        std::unique_ptr<Object> made = type->isObject && type->factory ? type->factory() : nullptr;
        auto* asset = dynamic_cast<DataAsset*>(made.get());
        if (!asset) {
            reader.Error("", "\"" + typeName + "\" is not a data asset type (one derived from Engine.DataAsset)");
            return result;
        }
        std::vector<FieldWrite> writes;
        // "fields" may be left out; the asset then keeps the values its constructor gave it.
        if (const Json* fields = Find(root, "fields")) reader.CompileFields(*type, *fields, writes, typeName, 0);
        if (!result.errors.empty()) return result;
        // Ownership passes from the unique_ptr to the shared_ptr. The static_cast is valid because
        // the dynamic_cast above has already succeeded on this object.
        std::shared_ptr<DataAsset> owned(static_cast<DataAsset*>(made.release()));
        owned->Name(AddressStem(address));
        // Applying the writes can add errors too, so the list is tested once more; on a problem
        // the half-filled asset is destroyed with owned instead of being returned.
        ApplyDataFields(writes, *owned, file, result.errors);
        if (!result.errors.empty()) return result;
        result.asset = std::move(owned);
    } catch (const std::exception& e) {
        result.errors.push_back(file + ": cannot read: " + e.what());
        result.asset.reset();
    }
    return result;
}

}  // namespace engine::detail
