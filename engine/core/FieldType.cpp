#include "engine/core/FieldType.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/Event.h"
#include "engine/core/JsonValues.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/KeyframeCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using Json = FieldType::Json;
using json::Describe;
using json::ReadFloat;
using json::ReadFloats;
using json::ReadInteger;

std::optional<WrapMode> WrapModeOf(const std::string& name) {
    static constexpr std::array<std::pair<const char*, WrapMode>, 6> modes = {
        {{"Default", WrapMode::Default},
         {"Once", WrapMode::Once},
         {"Clamp", WrapMode::Clamp},
         {"Loop", WrapMode::Loop},
         {"PingPong", WrapMode::PingPong},
         {"ClampForever", WrapMode::ClampForever}}};
    for (auto& [n, m] : modes) {
        if (name == n) return m;
    }
    return std::nullopt;
}

const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool ReadEnum(const FieldType& t, const Json& j, void* value, const std::function<void(const std::string&)>& problem) {
    if (j.is_string()) {
        const EnumInfo* info = t.Enum();
        if (!info) {
            problem("the enumeration is not registered, so its members cannot be named");
            return false;
        }
        auto v = info->ValueOf(j.get<std::string>());
        if (!v) {
            problem("\"" + json::Brief(j.get_ref<const std::string&>()) + "\" is not a member of " + info->name);
            return false;
        }
        t.setEnum(value, *v);
        return true;
    }
    int64_t v = 0;
    if (!ReadInteger(j, v)) {
        problem("expected an enumeration member name or an integer, got " + Describe(j));
        return false;
    }
    t.setEnum(value, v);
    return true;
}

bool ReadCurve(const Json& j, KeyframeCurve& out, const std::function<void(const std::string&)>& problem) {
    if (!j.is_object()) {
        problem("a curve must be an object with \"keys\", got " + Describe(j));
        return false;
    }
    bool ok = true;
    auto fail = [&](const std::string& message) {
        problem(message);
        ok = false;
    };
    for (auto& [key, value] : j.items()) {
        if (key != "keys" && key != "preWrapMode" && key != "postWrapMode") {
            fail("unknown key \"" + json::Brief(key) + "\" in a curve");
        }
    }
    std::vector<Keyframe> keys;
    if (const Json* ks = Find(j, "keys")) {
        if (!ks->is_array()) {
            fail("\"keys\" must be an array");
        } else {
            for (const Json& k : *ks) {
                std::array<float, 6> f = {0, 0, 0, 0, 1.f / 3.f, 1.f / 3.f};
                bool read = false;
                if (k.is_array() && (k.size() == 2 || k.size() == 4 || k.size() == 6)) {
                    read = ReadFloats(k, k.size(), f.data());
                } else if (k.is_object()) {
                    read = true;
                    static constexpr std::array<const char*, 6> names = {"time",       "value",    "inTangent",
                                                                         "outTangent", "inWeight", "outWeight"};
                    for (size_t i = 0; i < names.size(); ++i) {
                        if (const Json* v = Find(k, names[i])) read = ReadFloat(*v, f[i]) && read;
                    }
                    read = read && Find(k, "time") && Find(k, "value");
                }
                if (!read) {
                    fail(
                        "a key must be [time, value], [time, value, inTangent, outTangent] (plus two weights) or an "
                        "object with time and value");
                    continue;
                }
                Keyframe key(f[0], f[1], f[2], f[3]);
                key.inWeight = f[4];
                key.outWeight = f[5];
                keys.push_back(key);
            }
        }
    }
    out = KeyframeCurve(std::move(keys));
    for (auto [name, target] :
         {std::pair{"preWrapMode", &out.preWrapMode}, std::pair{"postWrapMode", &out.postWrapMode}}) {
        if (const Json* w = Find(j, name)) {
            auto mode = w->is_string() ? WrapModeOf(w->get<std::string>()) : std::nullopt;
            if (!mode) {
                fail("\"" + json::Brief(name) + "\" must be Default, Once, Clamp, Loop, PingPong or ClampForever");
            } else {
                *target = *mode;
            }
        }
    }
    return ok;
}

std::string DoubleText(double v) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::string text(buffer.data(), result.ptr);
    // Keep a float-looking number a float when read back by other JSON readers.
    if (text.find_first_of(".eE") == std::string::npos && text.find_first_of("ni") == std::string::npos) text += ".0";
    return text;
}

[[noreturn]] void Unsupported(const std::string& field, const char* what) {
    throw std::invalid_argument("record field '" + field + "' holds " + what + ", which a record cannot store");
}

const TypeInfo& RecordType(const FieldType& t, const std::string& field) {
    const TypeInfo* type = t.TargetType();
    if (!type) throw std::invalid_argument("record field '" + field + "' holds an unregistered record type");
    return *type;
}

void WriteComponents(RecordText& w, std::initializer_list<std::pair<const char*, float>> parts) {
    w.out += '{';
    bool first = true;
    for (auto& [name, v] : parts) {
        if (!first) w.out += ',';
        first = false;
        w.String(name);
        w.out += ':';
        w.Float(v);
    }
    w.out += '}';
}

template <size_t N>
std::string ReadComponents(const Json& j, const std::array<const char*, N>& names, float* out,
                           const std::string& field) {
    if (!j.is_object()) return field + ": expected an object, got " + Describe(j);
    for (size_t i = 0; i < N; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) continue;
        if (!it->is_number()) return field + "." + names[i] + ": expected a number, got " + Describe(*it);
        out[i] = static_cast<float>(it->template get<double>());
    }
    return {};
}

template <class T>
void Assign(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

}  // namespace

// ---- record text

void RecordText::Newline() {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(depth) * 4, ' ');
}

void RecordText::String(const std::string& s) { out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

void RecordText::Float(float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    std::string t = FloatText(v);
    if (t.find_first_of(".eE") == std::string::npos) t += ".0";
    out += t;
}

void RecordText::Double(double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    out += DoubleText(v);
}

std::string RecordText::FloatText(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// ---- lookups

const TypeInfo* FieldType::TargetType() const { return TypeRegistry::Instance().Find(target); }

const EnumInfo* FieldType::Enum() const { return TypeRegistry::Instance().FindEnum(cppType); }

// ---- content JSON

bool FieldType::IsPlain() const {
    switch (kind) {
        case FieldKind::ObjectRef:
        case FieldKind::Struct:
        case FieldKind::List:
        case FieldKind::Custom:
            return false;
        default:
            return true;
    }
}

namespace {

/// What a float field takes, with its limit.
std::string FloatRange() {
    return "a number in the float range (at most " + RecordText::FloatText(FLT_MAX) + " either way)";
}

}  // namespace

bool FieldType::ReadContent(const Json& j, void* value, const std::function<void(const std::string&)>& problem) const {
    auto wrong = [&](const std::string& expected) {
        problem("expected " + expected + ", got " + Describe(j));
        return false;
    };
    // Out of range says so and gives the range.
    auto wrongInteger = [&]<class I>(const std::string& expected) {
        problem("expected " + expected + ", got " + json::DescribeInteger<I>(j));
        return false;
    };
    auto floats = [&](size_t n, float* out, const char* expected) { return ReadFloats(j, n, out) || wrong(expected); };
    switch (kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("true or false");
            *static_cast<bool*>(value) = j.get<bool>();
            return true;
        case FieldKind::Int:
            if (cppType == typeid(unsigned)) {
                return ReadInteger(j, *static_cast<uint32_t*>(value)) ||
                       wrongInteger.operator()<uint32_t>("an integer in 0..4294967295");
            }
            return ReadInteger(j, *static_cast<int32_t*>(value)) ||
                   wrongInteger.operator()<int32_t>("a 32-bit integer");
        case FieldKind::Int64:
            if (cppType == typeid(uint64_t)) {
                return ReadInteger(j, *static_cast<uint64_t*>(value)) ||
                       wrongInteger.operator()<uint64_t>("an unsigned 64-bit integer");
            }
            return ReadInteger(j, *static_cast<int64_t*>(value)) ||
                   wrongInteger.operator()<int64_t>("a 64-bit integer");
        case FieldKind::Float:
            return ReadFloat(j, *static_cast<float*>(value)) || wrong(FloatRange());
        case FieldKind::Double:
            if (!j.is_number() || !std::isfinite(j.get<double>())) return wrong("a number");
            *static_cast<double*>(value) = j.get<double>();
            return true;
        case FieldKind::String:
            if (!j.is_string()) return wrong("a string");
            *static_cast<std::string*>(value) = j.get<std::string>();
            return true;
        case FieldKind::Enum:
            return ReadEnum(*this, j, value, problem);
        case FieldKind::Vector2:
            return floats(2, &static_cast<Vector2*>(value)->x, "an array of 2 numbers");
        case FieldKind::Vector3:
            return floats(3, &static_cast<Vector3*>(value)->x, "an array of 3 numbers");
        case FieldKind::Vector4:
            return floats(4, &static_cast<Vector4*>(value)->x, "an array of 4 numbers");
        case FieldKind::Rect: {
            std::array<float, 4> f{};
            if (!floats(4, f.data(), "an array of 4 numbers (x, y, width, height)")) return false;
            *static_cast<Rect*>(value) = Rect(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Quaternion: {
            // 3 Euler angles in degrees, or 4 components (normalised).
            std::array<float, 4> f = {0, 0, 0, 1};
            if (ReadFloats(j, 3, f.data())) {
                *static_cast<Quaternion*>(value) = Quaternion::Euler(f[0], f[1], f[2]);
                return true;
            }
            if (ReadFloats(j, 4, f.data())) {
                *static_cast<Quaternion*>(value) = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
                return true;
            }
            return wrong("3 Euler angles or 4 quaternion components");
        }
        case FieldKind::Color: {
            if (j.is_string()) {
                auto c = Color::FromHex(j.get<std::string>());
                if (!c) return wrong("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                *static_cast<Color*>(value) = *c;
                return true;
            }
            std::array<float, 4> f = {0, 0, 0, 1};
            if (!ReadFloats(j, 4, f.data()) && !ReadFloats(j, 3, f.data())) {
                return wrong("a colour as 3 or 4 numbers or \"#RRGGBBAA\"");
            }
            *static_cast<Color*>(value) = Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Curve:
            return ReadCurve(j, *static_cast<KeyframeCurve*>(value), problem);
        case FieldKind::ObjectRef:
        case FieldKind::Struct:
        case FieldKind::List:
        case FieldKind::Custom:
            break;
    }
    problem("this field's type cannot be set from content");
    return false;
}

// ---- record JSON

void FieldType::WriteRecord(RecordText& w, const void* p, const std::string& field) const {
    switch (kind) {
        case FieldKind::Bool:
            w.out += *static_cast<const bool*>(p) ? "true" : "false";
            break;
        case FieldKind::Int:
            if (cppType == typeid(unsigned)) {
                w.out += std::to_string(*static_cast<const unsigned*>(p));
            } else {
                w.out += std::to_string(*static_cast<const int*>(p));
            }
            break;
        case FieldKind::Int64:
            if (cppType == typeid(uint64_t)) {
                w.out += std::to_string(*static_cast<const uint64_t*>(p));
            } else {
                w.out += std::to_string(*static_cast<const int64_t*>(p));
            }
            break;
        case FieldKind::Float:
            w.Float(*static_cast<const float*>(p));
            break;
        case FieldKind::Double:
            w.Double(*static_cast<const double*>(p));
            break;
        case FieldKind::String:
            w.String(*static_cast<const std::string*>(p));
            break;
        case FieldKind::Enum:
            w.out += std::to_string(getEnum(p));
            break;
        case FieldKind::Vector2: {
            auto& v = *static_cast<const Vector2*>(p);
            WriteComponents(w, {{"x", v.x}, {"y", v.y}});
            break;
        }
        case FieldKind::Vector3: {
            auto& v = *static_cast<const Vector3*>(p);
            WriteComponents(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
            break;
        }
        case FieldKind::Vector4: {
            auto& v = *static_cast<const Vector4*>(p);
            WriteComponents(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
            break;
        }
        case FieldKind::Quaternion: {
            auto& v = *static_cast<const Quaternion*>(p);
            WriteComponents(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
            break;
        }
        case FieldKind::Color: {
            auto& v = *static_cast<const Color*>(p);
            WriteComponents(w, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
            break;
        }
        case FieldKind::Rect: {
            auto& v = *static_cast<const Rect*>(p);
            WriteComponents(w, {{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
            break;
        }
        case FieldKind::Struct:
            WriteRecordFields(w, RecordType(*this, field), p);
            break;
        case FieldKind::List: {
            size_t n = size(p);
            w.out += '[';
            ++w.depth;
            for (size_t i = 0; i < n; ++i) {
                if (i) w.out += ',';
                w.Newline();
                const void* e = at(const_cast<void*>(p), i);
                if (!e) Unsupported(field, "a list of bool");
                element->WriteRecord(w, e, field);
            }
            --w.depth;
            if (n) w.Newline();
            w.out += ']';
            break;
        }
        case FieldKind::Curve:
            Unsupported(field, "a curve");
        case FieldKind::ObjectRef:
            Unsupported(field, "an object reference");
        case FieldKind::Custom:
            Unsupported(field, "a custom value");
    }
}

namespace {

/// An integer record field; out of range names the type's range.
template <class I>
std::string ReadIntegerField(const Json& j, void* p, const std::string& field, const char* expected) {
    return ReadInteger(j, *static_cast<I*>(p))
               ? std::string()
               : field + ": expected " + expected + ", got " + json::DescribeInteger<I>(j);
}

}  // namespace

std::string FieldType::ReadRecord(const Json& j, void* p, const std::string& field) const {
    auto wrong = [&](const char* expected) { return field + ": expected " + expected + ", got " + Describe(j); };
    switch (kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("a boolean");
            *static_cast<bool*>(p) = j.get<bool>();
            return {};
        case FieldKind::Int:
            return cppType == typeid(unsigned) ? ReadIntegerField<unsigned>(j, p, field, "a 32-bit integer")
                                               : ReadIntegerField<int>(j, p, field, "a 32-bit integer");
        case FieldKind::Int64:
            return cppType == typeid(uint64_t) ? ReadIntegerField<uint64_t>(j, p, field, "a 64-bit integer")
                                               : ReadIntegerField<int64_t>(j, p, field, "a 64-bit integer");
        case FieldKind::Float:
            if (!j.is_number()) return wrong("a number");
            if (!ReadFloat(j, *static_cast<float*>(p))) {
                return field + ": expected " + FloatRange() + ", got " + Describe(j);
            }
            return {};
        case FieldKind::Double:
            if (!j.is_number()) return wrong("a number");
            *static_cast<double*>(p) = j.get<double>();
            return {};
        case FieldKind::String:
            if (!j.is_string()) return wrong("a string");
            *static_cast<std::string*>(p) = j.get<std::string>();
            return {};
        case FieldKind::Enum: {
            int64_t v = 0;
            if (!ReadInteger(j, v)) return wrong("an integer");
            setEnum(p, v);
            return {};
        }
        case FieldKind::Vector2: {
            static constexpr std::array<const char*, 2> n = {"x", "y"};
            return ReadComponents(j, n, &static_cast<Vector2*>(p)->x, field);
        }
        case FieldKind::Vector3: {
            static constexpr std::array<const char*, 3> n = {"x", "y", "z"};
            return ReadComponents(j, n, &static_cast<Vector3*>(p)->x, field);
        }
        case FieldKind::Vector4: {
            static constexpr std::array<const char*, 4> n = {"x", "y", "z", "w"};
            return ReadComponents(j, n, &static_cast<Vector4*>(p)->x, field);
        }
        case FieldKind::Quaternion: {
            static constexpr std::array<const char*, 4> n = {"x", "y", "z", "w"};
            return ReadComponents(j, n, &static_cast<Quaternion*>(p)->x, field);
        }
        case FieldKind::Color: {
            static constexpr std::array<const char*, 4> n = {"r", "g", "b", "a"};
            return ReadComponents(j, n, &static_cast<Color*>(p)->r, field);
        }
        case FieldKind::Rect: {
            static constexpr std::array<const char*, 4> n = {"x", "y", "width", "height"};
            return ReadComponents(j, n, &static_cast<Rect*>(p)->x, field);
        }
        case FieldKind::Struct: {
            const TypeInfo* type = TargetType();
            if (!type) return field + ": the record type is not registered";
            if (!j.is_object()) return wrong("an object");
            return ReadRecordFields(*type, p, j, field);
        }
        case FieldKind::List: {
            if (!j.is_array()) return wrong("an array");
            if (element->kind == FieldKind::Bool) return field + ": a list of bool cannot be stored";
            resize(p, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                std::string error = element->ReadRecord(j[i], at(p, i), field + "[" + std::to_string(i) + "]");
                if (!error.empty()) return error;
            }
            return {};
        }
        case FieldKind::Curve:
            return field + ": a curve cannot be stored in a record";
        case FieldKind::ObjectRef:
            return field + ": an object reference cannot be stored in a record";
        case FieldKind::Custom:
            return field + ": a custom value cannot be stored in a record";
    }
    return {};
}

void WriteRecordFields(RecordText& w, const TypeInfo& type, const void* record) {
    w.out += '{';
    ++w.depth;
    bool first = true;
    for (auto& [declaredOn, f] : type.AllFields()) {
        if (!first) w.out += ',';
        first = false;
        w.Newline();
        w.String(f->name);
        w.out += w.pretty ? ": " : ":";
        void* part = type.Upcast(const_cast<void*>(record), *declaredOn);
        f->type.WriteRecord(w, f->address(part), f->name);
    }
    --w.depth;
    if (!first) w.Newline();
    w.out += '}';
}

std::string ReadRecordFields(const TypeInfo& type, void* record, const Json& j, const std::string& prefix) {
    for (auto& [declaredOn, f] : type.AllFields()) {
        auto it = j.find(f->name);
        if (it == j.end()) continue;
        void* part = type.Upcast(record, *declaredOn);
        std::string name = prefix.empty() ? f->name : prefix + "." + f->name;
        std::string error = f->type.ReadRecord(*it, f->address(part), name);
        if (!error.empty()) return error;
    }
    return {};
}

// ---- copies

void FieldType::Copy(const void* from, void* to, const Remap* remap) const {
    auto mapped = [&](Object* o) { return remap && o ? (*remap)(o) : o; };
    switch (kind) {
        case FieldKind::Bool:
            return Assign<bool>(from, to);
        case FieldKind::Int:
            return Assign<int>(from, to);
        case FieldKind::Int64:
            return Assign<int64_t>(from, to);
        case FieldKind::Float:
            return Assign<float>(from, to);
        case FieldKind::Double:
            return Assign<double>(from, to);
        case FieldKind::String:
            return Assign<std::string>(from, to);
        case FieldKind::Enum:
            return setEnum(to, getEnum(from));
        case FieldKind::Vector2:
            return Assign<Vector2>(from, to);
        case FieldKind::Vector3:
            return Assign<Vector3>(from, to);
        case FieldKind::Vector4:
            return Assign<Vector4>(from, to);
        case FieldKind::Quaternion:
            return Assign<Quaternion>(from, to);
        case FieldKind::Color:
            return Assign<Color>(from, to);
        case FieldKind::Rect:
            return Assign<Rect>(from, to);
        case FieldKind::Curve:
            return Assign<KeyframeCurve>(from, to);
        case FieldKind::ObjectRef: {
            Object* target = getRef(from);
            if (!setRef(to, mapped(target))) setRef(to, target);
            return;
        }
        case FieldKind::Struct: {
            const TypeInfo* record = TargetType();
            if (!record) return;
            for (auto& [declaredOn, field] : record->AllFields()) {
                void* a = record->Upcast(const_cast<void*>(from), *declaredOn);
                void* b = record->Upcast(to, *declaredOn);
                if (a && b) field->type.Copy(field->address(a), field->address(b), remap);
            }
            return;
        }
        case FieldKind::List: {
            size_t n = size(from);
            resize(to, n);
            for (size_t i = 0; i < n; ++i) {
                void* a = at(const_cast<void*>(from), i);
                void* b = at(to, i);
                if (a && b) element->Copy(a, b, remap);
            }
            return;
        }
        case FieldKind::Custom:
            if (listeners) {
                std::vector<BoundListener> copy = *listeners(const_cast<void*>(from));
                for (auto& l : copy) {
                    if (Object* target = l.target.Get()) l.target.Reset(mapped(target));
                    if (l.argument.object) l.argument.object = mapped(l.argument.object);
                }
                *listeners(to) = std::move(copy);
            }
            return;
    }
}

// ---- animation

int FieldType::Channels() const {
    switch (kind) {
        case FieldKind::Bool:
        case FieldKind::Int:
        case FieldKind::Int64:
        case FieldKind::Float:
        case FieldKind::Double:
            return 1;
        case FieldKind::Vector2:
            return 2;
        case FieldKind::Vector3:
            return 3;
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
            return 4;
        default:
            return 0;
    }
}

void FieldType::SetChannel(void* value, int channel, float v) const {
    switch (kind) {
        case FieldKind::Float:
            *static_cast<float*>(value) = v;
            return;
        case FieldKind::Double:
            *static_cast<double*>(value) = v;
            return;
        case FieldKind::Int:
            *static_cast<int*>(value) = Mathf::RoundToInt(v);
            return;
        case FieldKind::Int64:
            *static_cast<int64_t*>(value) = Mathf::RoundToInt(v);
            return;
        case FieldKind::Bool:
            *static_cast<bool*>(value) = v > 0.5f;  // bool curves key 0 and 1
            return;
        default:
            // Vectors, rotations and colours are runs of floats.
            if (channel >= 0 && channel < Channels()) static_cast<float*>(value)[channel] = v;
            return;
    }
}

}  // namespace engine
