#include "engine/animation/detail/AnimationJson.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationAssets.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine::detail {

namespace {

AnimationFieldReader& InstalledReader() {
    static AnimationFieldReader reader;
    return reader;
}

bool ReadFloats(const nlohmann::json& v, int count, float* out) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool ReadColor(const nlohmann::json& v, Color& c) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            if (std::sscanf(s.substr(1 + i * 2, 2).c_str(), "%2x", &parts[i]) != 1) return false;
        }
        c = Color(parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f);
        return true;
    }
    float f[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3) {
        if (!ReadFloats(v, 3, f)) return false;
    } else if (!ReadFloats(v, 4, f)) {
        return false;
    }
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool ReadValue(const FieldType& type, void* field, const nlohmann::json& v, std::string& why) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return why = "expected a bool", false;
            *static_cast<bool*>(field) = v.get<bool>();
            return true;
        case FieldKind::Int:
            if (!v.is_number_integer()) return why = "expected an integer", false;
            *static_cast<int*>(field) = v.get<int>();
            return true;
        case FieldKind::Int64:
            if (!v.is_number_integer()) return why = "expected an integer", false;
            *static_cast<int64_t*>(field) = v.get<int64_t>();
            return true;
        case FieldKind::Float:
            if (!v.is_number()) return why = "expected a number", false;
            *static_cast<float*>(field) = v.get<float>();
            return true;
        case FieldKind::Double:
            if (!v.is_number()) return why = "expected a number", false;
            *static_cast<double*>(field) = v.get<double>();
            return true;
        case FieldKind::String:
            if (!v.is_string()) return why = "expected a string", false;
            *static_cast<std::string*>(field) = v.get<std::string>();
            return true;
        case FieldKind::Enum: {
            if (v.is_number_integer()) {
                type.setEnum(field, v.get<int64_t>());
                return true;
            }
            const EnumInfo* info = type.Enum();
            auto value = (info && v.is_string()) ? info->ValueOf(v.get<std::string>()) : std::nullopt;
            if (!value) return why = "unknown enum member " + v.dump(), false;
            type.setEnum(field, *value);
            return true;
        }
        case FieldKind::Vector2: {
            float f[2];
            if (!ReadFloats(v, 2, f)) return why = "expected [x, y]", false;
            *static_cast<Vector2*>(field) = Vector2(f[0], f[1]);
            return true;
        }
        case FieldKind::Vector3: {
            float f[3];
            if (!ReadFloats(v, 3, f)) return why = "expected [x, y, z]", false;
            *static_cast<Vector3*>(field) = Vector3(f[0], f[1], f[2]);
            return true;
        }
        case FieldKind::Vector4: {
            float f[4];
            if (!ReadFloats(v, 4, f)) return why = "expected [x, y, z, w]", false;
            *static_cast<Vector4*>(field) = Vector4(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Quaternion: {
            float f[4];
            if (!ReadFloats(v, 4, f)) return why = "expected [x, y, z, w]", false;
            *static_cast<Quaternion*>(field) = Quaternion(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Color:
            if (!ReadColor(v, *static_cast<Color*>(field)))
                return why = "expected [r, g, b, a] or \"#RRGGBBAA\"", false;
            return true;
        case FieldKind::List: {
            if (!v.is_array()) return why = "expected a list", false;
            type.resize(field, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                void* element = type.at(field, i);
                if (!element) return why = "list of bools cannot be read", false;
                if (!ReadValue(*type.element, element, v[i], why)) {
                    why = "[" + std::to_string(i) + "]: " + why;
                    return false;
                }
            }
            return true;
        }
        default:
            why = "this kind of field needs the content reader";
            return false;
    }
}

bool BuiltInReader(Object& object, const TypeInfo& type, const nlohmann::json& fields, std::string& error) {
    if (!fields.is_object()) {
        error = "fields of " + type.fullName + " must be an object";
        return false;
    }
    void* self = type.castObject ? type.castObject(&object) : nullptr;
    if (!self) {
        error = "not a " + type.fullName;
        return false;
    }
    for (auto& [name, value] : fields.items()) {
        const TypeInfo* declaredOn = nullptr;
        const FieldInfo* field = type.FindField(name, &declaredOn);
        if (!field) {
            error = "unknown field '" + name + "' on " + type.fullName;
            return false;
        }
        void* owner = declaredOn->castObject ? declaredOn->castObject(&object) : self;
        std::string why;
        if (!ReadValue(field->type, field->address(owner), value, why)) {
            error = "field '" + name + "' of " + type.fullName + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseAnimationJson(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = std::string(source) + ": malformed JSON: " + e.what();
        return false;
    }
}

bool ApplyAnimationFields(Object& object, const TypeInfo& type, const nlohmann::json& fields, std::string& error) {
    if (auto& reader = InstalledReader()) return reader(object, type, fields.dump(), error);
    return BuiltInReader(object, type, fields, error);
}

bool ReadFloat(const nlohmann::json& value, const std::string& where, float& out, std::string& error) {
    if (!value.is_number()) {
        error = where + ": expected a number";
        return false;
    }
    out = value.get<float>();
    return true;
}

}  // namespace engine::detail

namespace engine {

void SetAnimationFieldReader(AnimationFieldReader reader) { detail::InstalledReader() = std::move(reader); }

}  // namespace engine
