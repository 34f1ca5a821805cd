#pragma once

// The one place that knows what a field kind means: every operation on a reflected field's value (reading
// content, record JSON, copying into a clone, animating) is defined here once, by kind.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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
    Custom,     // a type with its own reader (registered with a converter)
};

/// Text of record JSON being written: compact, or indented by four spaces when pretty.
struct RecordText {
    std::string out;
    bool pretty = false;
    int depth = 0;

    void Newline();
    void String(const std::string& s);
    void Float(float v);
    void Double(double v);
    /// The shortest decimal text that reads back to the same float ("0.1", "1e-45").
    static std::string FloatText(float value);
};

struct FieldType {
    using Json = nlohmann::ordered_json;
    /// Maps an object referenced by the original to the one the copy refers to.
    using Remap = std::function<Object*(Object*)>;

    FieldKind kind = FieldKind::Int;
    std::type_index cppType = typeid(void);
    /// ObjectRef: the referenced type; Struct: the record type (looked up lazily, registration order is free).
    std::type_index target = typeid(void);
    /// A new value of the field's type (plain kinds: the ones content reads whole).
    std::function<std::shared_ptr<void>()> make;
    // ObjectRef operations on the field's storage.
    std::function<bool(void* field, Object* value)> setRef;
    std::function<Object*(const void* field)> getRef;
    // Enum operations.
    std::function<int64_t(const void* field)> getEnum;
    std::function<void(void* field, int64_t value)> setEnum;
    // List operations.
    std::shared_ptr<const FieldType> element;
    std::function<size_t(const void* field)> size;
    std::function<void(void* field, size_t n)> resize;
    std::function<void*(void* field, size_t index)> at;
    // Custom with this set: the content-bound listeners of a BindableEvent field.
    std::function<std::vector<BoundListener>*(void* field)> listeners;

    const TypeInfo* TargetType() const;
    const EnumInfo* Enum() const;

    // ---- content JSON

    /// A value content gives whole (numbers, strings, enums, vectors, rotations, colours, rects, curves);
    /// references, records, lists and events are built by the content reader from their parts.
    bool IsPlain() const;
    /// Reads a plain value into `value` (of this type), with range checks; each problem goes to `problem`
    /// ("expected a 32-bit integer, got a string"). False when there was one.
    bool ReadContent(const Json& j, void* value, const std::function<void(const std::string&)>& problem) const;

    // ---- record JSON (the storage format of saved data)

    /// Throws std::invalid_argument for a value a record cannot hold; `field` names it.
    void WriteRecord(RecordText& w, const void* value, const std::string& field) const;
    /// Returns the problem, empty when none.
    std::string ReadRecord(const Json& j, void* value, const std::string& field) const;

    // ---- copies

    /// Copies a value into a clone; references go through `remap` (kept as they are when it gives an object
    /// the field cannot hold), or stay as they are without one.
    void Copy(const void* from, void* to, const Remap* remap = nullptr) const;

    // ---- animation

    /// How many float channels a curve can drive: 1 for numbers and bools, 2 to 4 for vectors, rotations
    /// and colours, 0 for what cannot be animated.
    int Channels() const;
    /// Writes one channel (integers round, bools are true above one half).
    void SetChannel(void* value, int channel, float v) const;
};

/// Record JSON of a registered record's fields, base-class fields first, in declaration order.
void WriteRecordFields(RecordText& w, const TypeInfo& type, const void* record);
/// Reads the fields present; absent ones keep their values, keys without a field are skipped.
std::string ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::ordered_json& j,
                             const std::string& prefix);

}  // namespace engine
