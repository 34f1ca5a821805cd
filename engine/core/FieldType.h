#pragma once

// The one place that knows what a field kind means. Each C++ field type has one static table of
// operations (FieldOps): reading content, record JSON, copying into a clone, animating, and access to the
// parts of references, enumerations, lists and events. Callers go through FieldType; nothing switches over
// kinds to pick an operation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
struct TypeInfo;
struct EnumInfo;
struct BoundListener;

/// What a reflected field holds.
enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Curve,
    ObjectRef,  // Ptr<T>
    Struct,     // a registered plain record held by value
    List,       // std::vector of any of these
    Event,      // a BindableEvent: its content-bound listeners
};

struct FieldType;

/// One field type's operations; values are passed as pointers to the field's storage.
struct FieldOps {
    using Json = nlohmann::ordered_json;
    using Problem = std::function<void(const std::string&)>;
    using Remap = std::function<Object*(Object*)>;

    FieldKind kind = FieldKind::Int;
    /// Float channels a curve can drive: 1 for numbers and bools, 2 to 4 for vectors, rotations and
    /// colours, 0 for what cannot be animated.
    int channels = 0;
    /// A value content gives whole; references, records, lists and events are built from their parts.
    bool plain = false;

    std::shared_ptr<void> (*make)() = nullptr;
    bool (*readContent)(const FieldType&, const Json&, void* value, const Problem&) = nullptr;
    Json (*toRecord)(const FieldType&, const void* value, const std::string& field) = nullptr;
    std::string (*fromRecord)(const FieldType&, const Json&, void* value, const std::string& field) = nullptr;
    void (*copy)(const FieldType&, const void* from, void* to, const Remap* remap) = nullptr;
    void (*setChannel)(void* value, int channel, float v) = nullptr;

    // ObjectRef
    bool (*setRef)(void* field, Object* value) = nullptr;
    Object* (*getRef)(const void* field) = nullptr;
    // Enum: the value as an integer, and the range the underlying type holds.
    int64_t (*getEnum)(const void* field) = nullptr;
    void (*setEnum)(void* field, int64_t value) = nullptr;
    int64_t enumMin = 0;
    int64_t enumMax = 0;
    // List; `at` and `constAt` are null for a list of bool (vector<bool> has no addressable elements).
    size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, size_t n) = nullptr;
    void* (*at)(void* field, size_t index) = nullptr;
    const void* (*constAt)(const void* field, size_t index) = nullptr;
    // Event
    std::vector<BoundListener>* (*listeners)(void* field) = nullptr;
    const std::vector<BoundListener>* (*constListeners)(const void* field) = nullptr;
};

struct FieldType {
    using Json = FieldOps::Json;
    using Problem = FieldOps::Problem;
    /// Maps an object referenced by the original to the one the copy refers to.
    using Remap = FieldOps::Remap;

    const FieldOps* ops = nullptr;
    std::type_index cppType = typeid(void);
    /// ObjectRef: the referenced type; Struct: the record type (looked up lazily, registration order is free).
    std::type_index target = typeid(void);
    /// List: the element's type.
    std::shared_ptr<const FieldType> element;

    FieldKind Kind() const { return ops->kind; }
    const TypeInfo* TargetType() const;
    const EnumInfo* Enum() const;

    // ---- content JSON

    bool IsPlain() const { return ops->plain; }
    /// A new value of a plain type, for ReadContent.
    std::shared_ptr<void> Make() const { return ops->make(); }
    /// Reads a plain value into `value` (of this type), with range checks; each problem goes to `problem`
    /// ("expected a 32-bit integer, got a string"). False when there was one.
    bool ReadContent(const Json& j, void* value, const Problem& problem) const;

    // ---- record JSON (the storage format of saved data)

    /// Throws std::invalid_argument for a value a record cannot hold; `field` names it.
    Json ToRecord(const void* value, const std::string& field) const;
    /// Returns the problem, empty when none.
    std::string FromRecord(const Json& j, void* value, const std::string& field) const {
        return ops->fromRecord(*this, j, value, field);
    }

    // ---- copies

    /// Copies a value into a clone; references go through `remap` (kept as they are when it gives an object
    /// the field cannot hold), or stay as they are without one.
    void Copy(const void* from, void* to, const Remap* remap = nullptr) const { ops->copy(*this, from, to, remap); }

    // ---- animation

    int Channels() const { return ops->channels; }
    /// Writes one channel (integers round, bools are true above one half); no channel, no write.
    void SetChannel(void* value, int channel, float v) const {
        if (channel >= 0 && channel < ops->channels) ops->setChannel(value, channel, v);
    }

    // ---- parts of the structured kinds

    /// False when the object is not of the referenced type.
    bool SetRef(void* field, Object* value) const { return ops->setRef(field, value); }
    Object* GetRef(const void* field) const { return ops->getRef(field); }
    int64_t GetEnum(const void* field) const { return ops->getEnum(field); }
    /// False (and nothing written) for a value out of the enumeration's range: outside its registered
    /// members' smallest to largest, or outside what its underlying type holds.
    bool SetEnum(void* field, int64_t value) const;
    /// "from 0 to 3 (Engine.Mode)": the range SetEnum takes.
    std::string EnumRange() const;
    size_t Size(const void* list) const { return ops->size(list); }
    void Resize(void* list, size_t n) const { ops->resize(list, n); }
    /// Null for an element of a list of bool.
    void* At(void* list, size_t i) const { return ops->at ? ops->at(list, i) : nullptr; }
    const void* At(const void* list, size_t i) const { return ops->constAt ? ops->constAt(list, i) : nullptr; }
    std::vector<BoundListener>& Listeners(void* event) const { return *ops->listeners(event); }
    const std::vector<BoundListener>& Listeners(const void* event) const { return *ops->constListeners(event); }
};

/// Record JSON of a registered record's fields, base-class fields first, in declaration order. Throws
/// std::invalid_argument for a field a record cannot hold.
nlohmann::ordered_json WriteRecordFields(const TypeInfo& type, const void* record);
/// Reads the fields present; absent ones keep their values, keys without a field are skipped.
std::string ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::ordered_json& j,
                             const std::string& prefix);

/// Record JSON as text: compact, or indented by four spaces when pretty; a float field is written as the
/// shortest text that reads back to the same float.
std::string RecordText(const nlohmann::ordered_json& record, bool pretty);
/// The shortest decimal text that reads back to the same float ("0.1", "1e-45").
std::string FloatText(float value);
/// A float as record JSON: the double nearest its shortest text, which RecordText writes as that text; null
/// when it is not finite.
nlohmann::ordered_json FloatRecord(float value);

namespace detail {

// The tables of the plain types.
extern const FieldOps kBoolOps, kIntOps, kUnsignedOps, kInt64Ops, kUInt64Ops, kFloatOps, kDoubleOps, kStringOps,
    kVector2Ops, kVector3Ops, kVector4Ops, kQuaternionOps, kColorOps, kRectOps, kCurveOps;

// What the structured kinds do, through their tables' accessors.
bool ReadEnumContent(const FieldType&, const nlohmann::ordered_json&, void*, const FieldOps::Problem&);
nlohmann::ordered_json EnumToRecord(const FieldType&, const void*, const std::string&);
std::string EnumFromRecord(const FieldType&, const nlohmann::ordered_json&, void*, const std::string&);
void CopyEnum(const FieldType&, const void*, void*, const FieldOps::Remap*);
nlohmann::ordered_json RefToRecord(const FieldType&, const void*, const std::string&);
std::string RefFromRecord(const FieldType&, const nlohmann::ordered_json&, void*, const std::string&);
void CopyRef(const FieldType&, const void*, void*, const FieldOps::Remap*);
nlohmann::ordered_json StructToRecord(const FieldType&, const void*, const std::string&);
std::string StructFromRecord(const FieldType&, const nlohmann::ordered_json&, void*, const std::string&);
void CopyStruct(const FieldType&, const void*, void*, const FieldOps::Remap*);
nlohmann::ordered_json ListToRecord(const FieldType&, const void*, const std::string&);
std::string ListFromRecord(const FieldType&, const nlohmann::ordered_json&, void*, const std::string&);
void CopyList(const FieldType&, const void*, void*, const FieldOps::Remap*);
nlohmann::ordered_json EventToRecord(const FieldType&, const void*, const std::string&);
std::string EventFromRecord(const FieldType&, const nlohmann::ordered_json&, void*, const std::string&);
void CopyEvent(const FieldType&, const void*, void*, const FieldOps::Remap*);

template <class F>
std::shared_ptr<void> MakeValue() {
    return std::static_pointer_cast<void>(std::make_shared<F>());
}

template <class E>
inline constexpr FieldOps kEnumOps = [] {
    using U = std::underlying_type_t<E>;
    FieldOps o;
    o.kind = FieldKind::Enum;
    o.plain = true;
    o.make = &MakeValue<E>;
    o.readContent = &ReadEnumContent;
    o.toRecord = &EnumToRecord;
    o.fromRecord = &EnumFromRecord;
    o.copy = &CopyEnum;
    o.getEnum = [](const void* f) { return static_cast<int64_t>(*static_cast<const E*>(f)); };
    o.setEnum = [](void* f, int64_t v) { *static_cast<E*>(f) = static_cast<E>(v); };
    o.enumMin = static_cast<int64_t>(std::numeric_limits<U>::min());
    o.enumMax = static_cast<uint64_t>(std::numeric_limits<U>::max()) > static_cast<uint64_t>(INT64_MAX)
                    ? INT64_MAX
                    : static_cast<int64_t>(std::numeric_limits<U>::max());
    return o;
}();

template <class P, class T>
inline constexpr FieldOps kRefOps = [] {
    FieldOps o;
    o.kind = FieldKind::ObjectRef;
    o.toRecord = &RefToRecord;
    o.fromRecord = &RefFromRecord;
    o.copy = &CopyRef;
    o.setRef = [](void* f, Object* v) {
        auto* typed = dynamic_cast<T*>(v);
        if (v && !typed) return false;
        static_cast<P*>(f)->Reset(typed);
        return true;
    };
    o.getRef = [](const void* f) -> Object* { return static_cast<const P*>(f)->Get(); };
    return o;
}();

template <class L>
inline constexpr FieldOps kListOps = [] {
    using E = typename L::value_type;
    FieldOps o;
    o.kind = FieldKind::List;
    o.toRecord = &ListToRecord;
    o.fromRecord = &ListFromRecord;
    o.copy = &CopyList;
    o.size = [](const void* f) { return static_cast<const L*>(f)->size(); };
    o.resize = [](void* f, size_t n) { static_cast<L*>(f)->resize(n); };
    if constexpr (!std::is_same_v<E, bool>) {
        o.at = [](void* f, size_t i) -> void* { return &(*static_cast<L*>(f))[i]; };
        o.constAt = [](const void* f, size_t i) -> const void* { return &(*static_cast<const L*>(f))[i]; };
    }
    return o;
}();

template <class F>
inline constexpr FieldOps kEventOps = [] {
    FieldOps o;
    o.kind = FieldKind::Event;
    o.toRecord = &EventToRecord;
    o.fromRecord = &EventFromRecord;
    o.copy = &CopyEvent;
    o.listeners = [](void* f) { return &static_cast<F*>(f)->Bound(); };
    o.constListeners = [](const void* f) { return &static_cast<const F*>(f)->Bound(); };
    return o;
}();

inline constexpr FieldOps kStructOps = [] {
    FieldOps o;
    o.kind = FieldKind::Struct;
    o.toRecord = &StructToRecord;
    o.fromRecord = &StructFromRecord;
    o.copy = &CopyStruct;
    return o;
}();

}  // namespace detail
}  // namespace engine
