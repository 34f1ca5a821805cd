#include "engine/platform/JsonRecord.h"

#include "engine/platform/JsonValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using Json = JsonRecord::Json;

[[noreturn]] void Unsupported(const std::string& field, const char* what) {
    throw std::invalid_argument("record field '" + field + "' holds " + what + ", which a record cannot store");
}

std::string DoubleText(double v) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::string text(buffer.data(), result.ptr);
    // Keep a float-looking number a float when read back by other JSON readers.
    if (text.find_first_of(".eE") == std::string::npos && text.find_first_of("ni") == std::string::npos) text += ".0";
    return text;
}

const TypeInfo& StructType(const FieldType& t, const std::string& field) {
    const TypeInfo* type = t.TargetType();
    if (!type) throw std::invalid_argument("record field '" + field + "' holds an unregistered record type");
    return *type;
}

struct TextWriter {
    std::string out;
    bool pretty = false;
    int depth = 0;

    void Newline() {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<size_t>(depth) * 4, ' ');
    }
    void String(const std::string& s) { out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }
    void Float(float v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        std::string t = JsonRecord::FloatText(v);
        if (t.find_first_of(".eE") == std::string::npos) t += ".0";
        out += t;
    }
    void Double(double v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        out += DoubleText(v);
    }
};

void WriteValue(TextWriter& w, const FieldType& t, const void* p, const std::string& field);

void WriteFields(TextWriter& w, const TypeInfo& type, const void* record) {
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
        WriteValue(w, f->type, f->address(part), f->name);
    }
    --w.depth;
    if (!first) w.Newline();
    w.out += '}';
}

void WriteComponents(TextWriter& w, std::initializer_list<std::pair<const char*, float>> parts) {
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

void WriteValue(TextWriter& w, const FieldType& t, const void* p, const std::string& field) {
    switch (t.kind) {
        case FieldKind::Bool:
            w.out += *static_cast<const bool*>(p) ? "true" : "false";
            break;
        case FieldKind::Int:
            if (t.cppType == typeid(unsigned)) {
                w.out += std::to_string(*static_cast<const unsigned*>(p));
            } else {
                w.out += std::to_string(*static_cast<const int*>(p));
            }
            break;
        case FieldKind::Int64:
            if (t.cppType == typeid(uint64_t)) {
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
            w.out += std::to_string(t.getEnum(p));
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
            WriteFields(w, StructType(t, field), p);
            break;
        case FieldKind::List: {
            size_t n = t.size(p);
            w.out += '[';
            ++w.depth;
            for (size_t i = 0; i < n; ++i) {
                if (i) w.out += ',';
                w.Newline();
                const void* e = t.at(const_cast<void*>(p), i);
                if (!e) Unsupported(field, "a list of bool");
                WriteValue(w, *t.element, e, field);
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

using json::Describe;
using json::ReadInteger;

std::string ReadValue(const FieldType& t, void* p, const Json& j, const std::string& field);

std::string ReadFields(const TypeInfo& type, void* record, const Json& j, const std::string& prefix) {
    for (auto& [declaredOn, f] : type.AllFields()) {
        auto it = j.find(f->name);
        if (it == j.end()) continue;
        void* part = type.Upcast(record, *declaredOn);
        std::string name = prefix.empty() ? f->name : prefix + "." + f->name;
        std::string error = ReadValue(f->type, f->address(part), *it, name);
        if (!error.empty()) return error;
    }
    return {};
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

/// An integer field of the unsigned or the signed type; out of range names the type's range.
template <class Unsigned, class Signed>
std::string ReadIntegerField(const FieldType& t, void* p, const Json& j, const std::string& field,
                             const char* expected) {
    auto read = [&]<class I>(I* out) {
        return ReadInteger(j, *out) ? std::string()
                                    : field + ": expected " + expected + ", got " + json::DescribeInteger<I>(j);
    };
    return t.cppType == typeid(Unsigned) ? read(static_cast<Unsigned*>(p)) : read(static_cast<Signed*>(p));
}

std::string ReadValue(const FieldType& t, void* p, const Json& j, const std::string& field) {
    auto wrong = [&](const char* expected) { return field + ": expected " + expected + ", got " + Describe(j); };
    switch (t.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("a boolean");
            *static_cast<bool*>(p) = j.get<bool>();
            return {};
        case FieldKind::Int:
            return ReadIntegerField<unsigned, int>(t, p, j, field, "a 32-bit integer");
        case FieldKind::Int64:
            return ReadIntegerField<uint64_t, int64_t>(t, p, j, field, "a 64-bit integer");
        case FieldKind::Float:
            if (!j.is_number()) return wrong("a number");
            if (std::abs(j.get<double>()) > std::numeric_limits<float>::max()) {
                return field + ": expected a number in the float range (at most " +
                       JsonRecord::FloatText(std::numeric_limits<float>::max()) + " either way), got " + Describe(j);
            }
            *static_cast<float*>(p) = static_cast<float>(j.get<double>());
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
            t.setEnum(p, v);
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
            const TypeInfo* type = t.TargetType();
            if (!type) return field + ": the record type is not registered";
            if (!j.is_object()) return wrong("an object");
            return ReadFields(*type, p, j, field);
        }
        case FieldKind::List: {
            if (!j.is_array()) return wrong("an array");
            if (t.element->kind == FieldKind::Bool) return field + ": a list of bool cannot be stored";
            t.resize(p, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                std::string error = ReadValue(*t.element, t.at(p, i), j[i], field + "[" + std::to_string(i) + "]");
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

}  // namespace

std::string JsonRecord::FloatText(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string JsonRecord::ToText(const TypeInfo& type, const void* record, bool pretty) {
    TextWriter w;
    w.pretty = pretty;
    WriteFields(w, type, record);
    return w.out;
}

JsonRecord::Json JsonRecord::ToJson(const TypeInfo& type, const void* record) {
    // Parsed from the exact text, a float value is the double nearest its shortest text, so a dump prints it so.
    return Json::parse(ToText(type, record));
}

std::string JsonRecord::FromJson(const TypeInfo& type, void* record, const Json& json) {
    if (!json.is_object()) return "expected an object, got " + Describe(json);
    return ReadFields(type, record, json, "");
}

std::string JsonRecord::FromText(const TypeInfo& type, void* record, std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return "the text is not valid JSON";
    return FromJson(type, record, j);
}

}  // namespace engine
