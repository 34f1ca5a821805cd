#pragma once

// The in-memory form of a content file: parsed and checked once, instantiated many times.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct TemplateDesc;

/// Keeps something loaded (an asset the description refers to) for as long as it is held.
struct Lease {
    virtual ~Lease() = default;
};
using DepSet = std::vector<std::shared_ptr<Lease>>;

/// A target inside one instance: slots of nested template instances, then the slot of an object or component.
using RefPath = std::vector<int>;

struct FieldWrite;
struct ValueDesc;

struct ListenerDesc {
    RefPath target;
    Object* assetTarget = nullptr;
    std::string method;
    MethodArg argument;
    RefPath argumentRef;  // an object argument named by reference
    bool dynamic = false;
};

/// One value, already checked against the field type it is written to.
struct ValueDesc {
    const FieldType* type = nullptr;
    const TypeInfo* record = nullptr;  // Struct: the record type
    bool isRef = false;                // ObjectRef: a reference inside the instance (ref), else asset (maybe null)
    std::shared_ptr<void> plain;       // a plain value, of the field's type
    RefPath ref;
    Object* asset = nullptr;
    std::vector<ValueDesc> items;
    std::vector<FieldWrite> fields;
    std::vector<ListenerDesc> listeners;
    std::string where;  // references and listeners: the field's path, for errors found when building
};

struct FieldWrite {
    const FieldInfo* field = nullptr;
    const TypeInfo* declaredOn = nullptr;
    ValueDesc value;
};

struct ComponentDesc {
    int slot = -1;
    const TypeInfo* type = nullptr;
    bool isBehaviour = false;
    bool isTransform = false;  // replaces the object's transform (a specialised transform)
    bool enabled = true;
    std::vector<FieldWrite> fields;
    std::string path;  // for messages: "Root/Child <Type>"
};

struct PoseDesc {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
};

/// Changes an instance entry makes to one object or component of the template it places.
struct OverrideDesc {
    int slot = -1;  // inside the nested template
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<std::string> tag;
    PoseDesc pose;
    std::optional<bool> enabled;
    std::vector<FieldWrite> fields;  // references resolve in the placing file
};

struct ObjectDesc {
    int slot = -1;
    std::string name;
    int layer = 0;
    std::string tag = "Untagged";
    bool active = true;
    PoseDesc pose;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string path;
    // A nested template instance: the template's root built in place, changed by the entry's values.
    std::shared_ptr<const TemplateDesc> nested;
    bool hasName = false, hasLayer = false, hasTag = false, hasActive = false;
    std::vector<OverrideDesc> overrides;
};

/// What a slot of a file holds; used to check references when reading.
struct SlotInfo {
    bool isComponent = false;
    const TypeInfo* type = nullptr;        // component type
    const TemplateDesc* nested = nullptr;  // object slot of a nested instance
    int objectSlot = -1;                   // component: its object
    std::vector<int> componentSlots;       // object: its components (none for a nested instance)
    std::string path;
};

struct TemplateDesc {
    std::string address;
    std::string file;
    std::string name;  // the root's name (templates) or the scene's name
    std::vector<ObjectDesc> roots;
    std::vector<SlotInfo> slots;
    std::unordered_map<int64_t, int> idToSlot;
    /// Assets and nested templates the description points to, kept loaded while it (or an instance) lives.
    std::shared_ptr<const DepSet> deps;
    size_t objectCount = 0;
};

}  // namespace engine::detail
