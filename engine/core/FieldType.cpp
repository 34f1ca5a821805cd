/*
 * Moves reflected field values between content JSON, record JSON, clones and animation curves,
 * working on untyped pointers through a FieldOps table per C++ type. FieldType picks a function
 * from its table; that function casts the pointer back to the real type or, for records and lists,
 * calls FieldType again for each part, so nested data is handled by recursion. Content readers
 * report problems through a callback and return false, record readers return an error text that is
 * empty on success, and record writers throw for a value they cannot store. Type and enumeration
 * details are looked up in TypeRegistry at the time of use, so the tables themselves need no
 * registration.
 */
#include "engine/core/FieldType.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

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

// The match is exact and case-sensitive: "Loop" gives WrapMode::Loop, while "loop" gives nullopt,
// which ReadCurve reports as a problem.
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

// The pointer refers into the object, so it holds only while that object lives and is not changed.
// Null means the key is absent; a key holding JSON null still gives a pointer.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Only a non-object ends the read at once. Other problems are reported and reading goes on, so one
// pass lists them together; out is then replaced even though the result is false.
bool ReadCurve(const Json& j, KeyframeCurve& out, const FieldType::Problem& problem) {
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
        // An unknown key makes the result false but does not stop the keys and wrap modes from
        // being read.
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
                // The defaults stand for what a short key leaves out: [0, 1] becomes time 0, value
                // 1, both tangents 0 and both weights one third.
                std::array<float, 6> f = {0, 0, 0, 0, 1.f / 3.f, 1.f / 3.f};
                bool read = false;
                // Other lengths leave read false: three numbers would give one tangent without its
                // partner, and five would give one weight.
                if (k.is_array() && (k.size() == 2 || k.size() == 4 || k.size() == 6)) {
                    read = ReadFloats(k, k.size(), f.data());
                } else if (k.is_object()) {
                    read = true;
                    static constexpr std::array<const char*, 6> names = {"time",       "value",    "inTangent",
                                                                         "outTangent", "inWeight", "outWeight"};
                    for (size_t i = 0; i < names.size(); ++i) {
                        // ReadFloat stands before read in the condition so that it still runs
                        // after an earlier member has failed; the other way round, && would skip
                        // it.
                        if (const Json* v = Find(k, names[i])) read = ReadFloat(*v, f[i]) && read;
                    }
                    // Tangents and weights may be absent in the object form, but time and value
                    // may not, since their default of 0 would pass for real data.
                    read = read && Find(k, "time") && Find(k, "value");
                }
                if (!read) {
                    fail(
                        "a key must be [time, value], [time, value, inTangent, outTangent] (plus two weights) or an "
                        "object with time and value");
                    // A bad key is dropped and the rest are kept, so the curve may end up with
                    // fewer keys than the array has.
                    continue;
                }
                Keyframe key(f[0], f[1], f[2], f[3]);
                key.inWeight = f[4];
                key.outWeight = f[5];
                keys.push_back(key);
            }
        }
    }
    // This assignment replaces the whole curve, wrap modes included, so it must come before the
    // loop that sets them. A missing wrap mode keeps the one a newly built curve has.
    out = KeyframeCurve(std::move(keys));
    for (auto [name, target] :
         {std::pair{"preWrapMode", &out.preWrapMode}, std::pair{"postWrapMode", &out.postWrapMode}}) {
        if (const Json* w = Find(j, name)) {
            // The type is checked first because get<std::string>() throws on a value that is not a
            // string; here that case becomes an ordinary problem.
            auto mode = w->is_string() ? WrapModeOf(w->get<std::string>()) : std::nullopt;
            if (!mode) {
                fail(std::string("\"") + name + "\" must be Default, Once, Clamp, Loop, PingPong or ClampForever");
            } else {
                *target = *mode;
            }
        }
    }
    return ok;
}

// Without a precision, to_chars gives the shortest text that reads back to the same double, at
// most 24 characters, so the buffer has room. 3.0 comes out as "3" and becomes "3.0"; 1e30 comes
// out as "1e+30" and stays so, because of its exponent. The "ni" test keeps ".0" off "inf" and
// "nan".
std::string DoubleText(double v) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::string text(buffer.data(), result.ptr);
    // Keep a float-looking number a float when read back by other JSON readers.
    if (text.find_first_of(".eE") == std::string::npos && text.find_first_of("ni") == std::string::npos) text += ".0";
    return text;
}

// Being noreturn lets functions that must return Json end with this call and have no return
// statement.
[[noreturn]] void Unsupported(const std::string& field, const char* what) {
    throw std::invalid_argument("record field '" + field + "' holds " + what + ", which a record cannot store");
}

/// What a float field takes, with its limit.
std::string FloatRange() { return "a number in the float range (at most " + FloatText(FLT_MAX) + " either way)"; }

// ---- the plain types, one overload set per operation

bool Content(const Json& j, bool& out, const FieldType::Problem& problem) {
    // Numbers are not taken for booleans: 0 and 1 are refused here. As in the other simple
    // overloads, out is written only when the value is accepted.
    if (!j.is_boolean()) {
        problem("expected true or false, got " + Describe(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

template <class I>
bool ContentInteger(const Json& j, I& out, const FieldType::Problem& problem, const char* expected) {
    if (ReadInteger(j, out)) return true;
    // Out of range says so and gives the range.
    problem(std::string("expected ") + expected + ", got " + json::DescribeInteger<I>(j));
    return false;
}

bool Content(const Json& j, int& out, const FieldType::Problem& p) {
    return ContentInteger(j, out, p, "a 32-bit integer");
}
bool Content(const Json& j, unsigned& out, const FieldType::Problem& p) {
    return ContentInteger(j, out, p, "an integer in 0..4294967295");
}
bool Content(const Json& j, int64_t& out, const FieldType::Problem& p) {
    return ContentInteger(j, out, p, "a 64-bit integer");
}
bool Content(const Json& j, uint64_t& out, const FieldType::Problem& p) {
    return ContentInteger(j, out, p, "an unsigned 64-bit integer");
}

bool Content(const Json& j, float& out, const FieldType::Problem& problem) {
    if (ReadFloat(j, out)) return true;
    problem("expected " + FloatRange() + ", got " + Describe(j));
    return false;
}

bool Content(const Json& j, double& out, const FieldType::Problem& problem) {
    // is_number() also admits JSON integers, which are converted to double; beyond 2^53 they may
    // be rounded.
    if (!j.is_number() || !std::isfinite(j.get<double>())) {
        problem("expected a number, got " + Describe(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool Content(const Json& j, std::string& out, const FieldType::Problem& problem) {
    if (!j.is_string()) {
        problem("expected a string, got " + Describe(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Reads through a pointer to the first float; the caller must provide room for n of them in a row.
bool Floats(const Json& j, size_t n, float* out, const FieldType::Problem& problem, const char* expected) {
    if (ReadFloats(j, n, out)) return true;
    problem(std::string("expected ") + expected + ", got " + Describe(j));
    return false;
}

// Passing &out.x makes the reader fill the members as a run of floats, so they must be declared
// next to each other in the order of the array. The same holds for Vector3 and Vector4.
bool Content(const Json& j, Vector2& out, const FieldType::Problem& p) {
    return Floats(j, 2, &out.x, p, "an array of 2 numbers");
}
bool Content(const Json& j, Vector3& out, const FieldType::Problem& p) {
    return Floats(j, 3, &out.x, p, "an array of 3 numbers");
}
bool Content(const Json& j, Vector4& out, const FieldType::Problem& p) {
    return Floats(j, 4, &out.x, p, "an array of 4 numbers");
}

// Reads into a local array first, so out changes only when all four numbers were good.
bool Content(const Json& j, Rect& out, const FieldType::Problem& p) {
    std::array<float, 4> f{};
    if (!Floats(j, 4, f.data(), p, "an array of 4 numbers (x, y, width, height)")) return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

bool Content(const Json& j, Quaternion& out, const FieldType::Problem& problem) {
    // 3 Euler angles in degrees, or 4 components (normalised).
    std::array<float, 4> f = {0, 0, 0, 1};
    // The number of elements picks the form: [0, 90, 0] is read as angles, [0, 0, 0, 1] as
    // components.
    if (ReadFloats(j, 3, f.data())) {
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    if (ReadFloats(j, 4, f.data())) {
        // Normalising lets content give components of another length: [0, 0, 0, 2] becomes the
        // unit rotation [0, 0, 0, 1].
        out = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
        return true;
    }
    problem("expected 3 Euler angles or 4 quaternion components, got " + Describe(j));
    return false;
}

bool Content(const Json& j, Color& out, const FieldType::Problem& problem) {
    if (j.is_string()) {
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) {
            problem("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j));
            return false;
        }
        out = *c;
        return true;
    }
    // Alpha starts at 1 for the form with three numbers, so [1, 0, 0] becomes opaque red.
    std::array<float, 4> f = {0, 0, 0, 1};
    if (!ReadFloats(j, 4, f.data()) && !ReadFloats(j, 3, f.data())) {
        problem("expected a colour as 3 or 4 numbers or \"#RRGGBBAA\", got " + Describe(j));
        return false;
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool Content(const Json& j, KeyframeCurve& out, const FieldType::Problem& p) { return ReadCurve(j, out, p); }

// Record JSON.
Json Record(bool v) { return v; }
Json Record(int v) { return v; }
Json Record(unsigned v) { return v; }
Json Record(int64_t v) { return v; }
Json Record(uint64_t v) { return v; }
Json Record(float v) { return FloatRecord(v); }
// JSON has no notation for infinity or NaN, so both are stored as null.
Json Record(double v) { return std::isfinite(v) ? Json(v) : Json(); }
Json Record(const std::string& v) { return v; }

// Json is an ordered_json, which keeps insertion order, so the components appear in the text in
// the order they are listed here.
Json Components(std::initializer_list<std::pair<const char*, float>> parts) {
    Json out = Json::object();
    for (auto& [name, v] : parts) out.emplace(name, Record(v));
    return out;
}

Json Record(const Vector2& v) { return Components({{"x", v.x}, {"y", v.y}}); }
Json Record(const Vector3& v) { return Components({{"x", v.x}, {"y", v.y}, {"z", v.z}}); }
Json Record(const Vector4& v) { return Components({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}); }
Json Record(const Quaternion& v) { return Components({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}); }
Json Record(const Color& v) { return Components({{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}); }
Json Record(const Rect& v) { return Components({{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}}); }

std::string Wrong(const std::string& field, const char* expected, const Json& j) {
    return field + ": expected " + expected + ", got " + Describe(j);
}

// The FromRecordValue overloads share one convention: an empty string means the value was read,
// anything else is the full message beginning with the field's path.
std::string FromRecordValue(const Json& j, bool& out, const std::string& field) {
    if (!j.is_boolean()) return Wrong(field, "a boolean", j);
    out = j.get<bool>();
    return {};
}

/// An integer record field; out of range names the type's range.
template <class I>
std::string RecordInteger(const Json& j, I& out, const std::string& field, const char* expected) {
    // When the read fails, DescribeInteger is given the target type I, so the same JSON number can
    // be described differently for an int and for an int64_t.
    return ReadInteger(j, out) ? std::string()
                               : field + ": expected " + expected + ", got " + json::DescribeInteger<I>(j);
}

std::string FromRecordValue(const Json& j, int& out, const std::string& f) {
    return RecordInteger(j, out, f, "a 32-bit integer");
}
std::string FromRecordValue(const Json& j, unsigned& out, const std::string& f) {
    return RecordInteger(j, out, f, "a 32-bit integer");
}
std::string FromRecordValue(const Json& j, int64_t& out, const std::string& f) {
    return RecordInteger(j, out, f, "a 64-bit integer");
}
std::string FromRecordValue(const Json& j, uint64_t& out, const std::string& f) {
    return RecordInteger(j, out, f, "a 64-bit integer");
}

std::string FromRecordValue(const Json& j, float& out, const std::string& field) {
    if (!j.is_number()) return Wrong(field, "a number", j);
    // The type was checked above, so a failure here concerns the number's size, and the message
    // states the limit instead of just asking for a number.
    if (!ReadFloat(j, out)) return field + ": expected " + FloatRange() + ", got " + Describe(j);
    return {};
}

std::string FromRecordValue(const Json& j, double& out, const std::string& field) {
    if (!j.is_number()) return Wrong(field, "a number", j);
    out = j.get<double>();
    return {};
}

std::string FromRecordValue(const Json& j, std::string& out, const std::string& field) {
    if (!j.is_string()) return Wrong(field, "a string", j);
    out = j.get<std::string>();
    return {};
}

// Reads named components into consecutive floats, so names must follow the order of the members
// from out onwards. An absent component keeps its present value: {"y": 5} read into (1, 2) gives
// (1, 5). Keys not in names are ignored, and components before a faulty one have already been
// written.
template <size_t N>
std::string ReadComponents(const Json& j, const std::array<const char*, N>& names, float* out,
                           const std::string& field) {
    if (!j.is_object()) return Wrong(field, "an object", j);
    for (size_t i = 0; i < N; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) continue;
        if (!it->is_number()) return field + "." + names[i] + ": expected a number, got " + Describe(*it);
        // The type of it depends on N through names, so the template keyword is needed for the
        // compiler to parse get<double> as a template call.
        out[i] = static_cast<float>(it->template get<double>());
    }
    return {};
}

// As a real std::array it lets ReadComponents deduce N; the callers that pass a braced list have
// to spell N out.
constexpr std::array<const char*, 4> kXyzw = {"x", "y", "z", "w"};

std::string FromRecordValue(const Json& j, Vector2& out, const std::string& f) {
    return ReadComponents<2>(j, {"x", "y"}, &out.x, f);
}
std::string FromRecordValue(const Json& j, Vector3& out, const std::string& f) {
    return ReadComponents<3>(j, {"x", "y", "z"}, &out.x, f);
}
std::string FromRecordValue(const Json& j, Vector4& out, const std::string& f) {
    return ReadComponents(j, kXyzw, &out.x, f);
}
std::string FromRecordValue(const Json& j, Quaternion& out, const std::string& f) {
    return ReadComponents(j, kXyzw, &out.x, f);
}
std::string FromRecordValue(const Json& j, Color& out, const std::string& f) {
    return ReadComponents<4>(j, {"r", "g", "b", "a"}, &out.r, f);
}
std::string FromRecordValue(const Json& j, Rect& out, const std::string& f) {
    return ReadComponents<4>(j, {"x", "y", "width", "height"}, &out.x, f);
}

// Animation channels: integers round, bools are true above one half (bool curves key 0 and 1).
void Channel(bool& out, int, float v) { out = v > 0.5f; }
void Channel(int& out, int, float v) { out = Mathf::RoundToInt(v); }
void Channel(unsigned& out, int, float v) { out = static_cast<unsigned>(Mathf::RoundToInt(v)); }
void Channel(int64_t& out, int, float v) { out = Mathf::RoundToInt(v); }
void Channel(uint64_t& out, int, float v) { out = static_cast<uint64_t>(Mathf::RoundToInt(v)); }
void Channel(float& out, int, float v) { out = v; }
void Channel(double& out, int, float v) { out = v; }
// Vectors, rotations and colours are runs of floats.
template <class T>
void FloatRun(T& out, int channel, float v) {
    (&out.x)[channel] = v;
}
// Nothing here checks the channel: FieldType::SetChannel lets through just 0 up to the table's
// channel count. For a Vector3, channel 2 writes z.
void Channel(Vector2& out, int c, float v) { FloatRun(out, c, v); }
void Channel(Vector3& out, int c, float v) { FloatRun(out, c, v); }
void Channel(Vector4& out, int c, float v) { FloatRun(out, c, v); }
void Channel(Quaternion& out, int c, float v) { FloatRun(out, c, v); }
void Channel(Color& out, int c, float v) { (&out.r)[c] = v; }

// Builds a type's table at compile time. The captureless lambdas become plain function pointers
// that cast void* back to T, so a table must be used only with storage of exactly that type. The
// overloads for a built-in type must be declared above this template, as a later one would not be
// found.
template <class T>
constexpr FieldOps PlainOps(FieldKind kind, int channels) {
    FieldOps o;
    o.kind = kind;
    o.plain = true;
    o.channels = channels;
    o.make = &detail::MakeValue<T>;
    o.readContent = [](const FieldType&, const Json& j, void* v, const FieldType::Problem& p) {
        return Content(j, *static_cast<T*>(v), p);
    };
    o.copy = [](const FieldType&, const void* from, void* to, const FieldType::Remap*) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    };
    // A type without a Record overload compiles all the same and keeps null record functions,
    // which its table must then fill in itself, as CurveOps does.
    if constexpr (requires(T & t) { Record(t); }) {
        o.toRecord = [](const FieldType&, const void* v, const std::string&) {
            return Record(*static_cast<const T*>(v));
        };
        o.fromRecord = [](const FieldType&, const Json& j, void* v, const std::string& field) {
            return FromRecordValue(j, *static_cast<T*>(v), field);
        };
    }
    // Strings and rectangles have no Channel overload, so setChannel stays null. Their channel
    // count must therefore be 0, which keeps SetChannel from calling it.
    if constexpr (requires(T & t) { Channel(t, 0, 0.f); }) {
        o.setChannel = [](void* v, int channel, float value) { Channel(*static_cast<T*>(v), channel, value); };
    }
    return o;
}

// Takes content reading and copying from PlainOps and replaces the record functions with refusals:
// writing throws, reading returns a message.
constexpr FieldOps CurveOps() {
    FieldOps o = PlainOps<KeyframeCurve>(FieldKind::Curve, 0);
    // The return type is spelled out because the body returns nothing, and the lambda would
    // otherwise be deduced as void and not fit the table.
    o.toRecord = [](const FieldType&, const void*, const std::string& field) -> Json { Unsupported(field, "a curve"); };
    o.fromRecord = [](const FieldType&, const Json&, void*, const std::string& field) {
        return field + ": a curve cannot be stored in a record";
    };
    return o;
}

// For writing, where a missing type has to throw. StructFromRecord looks the type up itself, since
// reading reports problems as text.
const TypeInfo& RecordType(const FieldType& t, const std::string& field) {
    const TypeInfo* type = t.TargetType();
    if (!type) throw std::invalid_argument("record field '" + field + "' holds an unregistered record type");
    return *type;
}

// Walks the JSON itself instead of dumping it whole, so that floating-point numbers go through
// DoubleText. depth is the level of the enclosing bracket: members are indented one level deeper
// and the closing bracket returns to depth.
void WriteText(std::string& out, const Json& j, bool pretty, int depth) {
    auto newline = [&](int d) {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<size_t>(d) * 4, ' ');
    };
    switch (j.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto& [key, value] : j.items()) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                // The key is dumped as a JSON string to get its quotes and escapes. With the
                // replace handler, invalid UTF-8 becomes a replacement character where the default
                // would throw.
                out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += pretty ? ": " : ":";
                WriteText(out, value, pretty, depth + 1);
            }
            // An empty object skips the line break and is written as {} even in pretty mode; the
            // array case does the same with [].
            if (!first) newline(depth);
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < j.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                WriteText(out, j[i], pretty, depth + 1);
            }
            if (!j.empty()) newline(depth);
            out += ']';
            return;
        }
        case Json::value_t::number_float:
            out += std::isfinite(j.get<double>()) ? DoubleText(j.get<double>()) : "null";
            return;
        default:
            out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
    }
}

// Without a remap, or for a null reference, the object is returned unchanged, so a remap function
// is not called with null.
Object* Mapped(Object* o, const FieldOps::Remap* remap) { return remap && o ? (*remap)(o) : o; }

}  // namespace

namespace detail {

// constinit makes the compiler prove that these tables need no start-up code, so static objects
// elsewhere can use them whatever the order of initialisation. The channel count must match what
// the type's Channel overload can index.
constinit const FieldOps kBoolOps = PlainOps<bool>(FieldKind::Bool, 1);
constinit const FieldOps kIntOps = PlainOps<int>(FieldKind::Int, 1);
// Shares FieldKind::Int with int, so the kind alone does not tell the C++ type; the casts and
// range checks come from the table.
constinit const FieldOps kUnsignedOps = PlainOps<unsigned>(FieldKind::Int, 1);
constinit const FieldOps kInt64Ops = PlainOps<int64_t>(FieldKind::Int64, 1);
constinit const FieldOps kUInt64Ops = PlainOps<uint64_t>(FieldKind::Int64, 1);
constinit const FieldOps kFloatOps = PlainOps<float>(FieldKind::Float, 1);
constinit const FieldOps kDoubleOps = PlainOps<double>(FieldKind::Double, 1);
constinit const FieldOps kStringOps = PlainOps<std::string>(FieldKind::String, 0);
constinit const FieldOps kVector2Ops = PlainOps<Vector2>(FieldKind::Vector2, 2);
constinit const FieldOps kVector3Ops = PlainOps<Vector3>(FieldKind::Vector3, 3);
constinit const FieldOps kVector4Ops = PlainOps<Vector4>(FieldKind::Vector4, 4);
constinit const FieldOps kQuaternionOps = PlainOps<Quaternion>(FieldKind::Quaternion, 4);
constinit const FieldOps kColorOps = PlainOps<Color>(FieldKind::Color, 4);
constinit const FieldOps kRectOps = PlainOps<Rect>(FieldKind::Rect, 0);
constinit const FieldOps kCurveOps = CurveOps();

// ---- enumerations

bool ReadEnumContent(const FieldType& t, const Json& j, void* value, const FieldOps::Problem& problem) {
    // A name needs a registered enumeration, but an integer does not: without registration it is
    // checked against the underlying type's range alone.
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
        // A name found in the registry is written directly, without the span check that integers
        // get from SetEnum.
        t.ops->setEnum(value, *v);
        return true;
    }
    int64_t v = 0;
    if (!ReadInteger(j, v)) {
        problem("expected an enumeration member name or an integer, got " + Describe(j));
        return false;
    }
    if (!t.SetEnum(value, v)) {
        problem("expected an enumeration member name or an integer " + t.EnumRange() + ", got " + Describe(j));
        return false;
    }
    return true;
}

// Records hold the number, not the member's name, so renaming a member leaves saved data readable,
// while renumbering changes its meaning.
Json EnumToRecord(const FieldType& t, const void* value, const std::string&) { return t.GetEnum(value); }

std::string EnumFromRecord(const FieldType& t, const Json& j, void* value, const std::string& field) {
    int64_t v = 0;
    if (!ReadInteger(j, v)) return Wrong(field, "an integer", j);
    if (!t.SetEnum(value, v)) return field + ": expected an integer " + t.EnumRange() + ", got " + Describe(j);
    return {};
}

// Uses the table's setEnum, which has no range check, so a value outside the registered members is
// still copied exactly.
void CopyEnum(const FieldType& t, const void* from, void* to, const FieldOps::Remap*) {
    t.ops->setEnum(to, t.ops->getEnum(from));
}

// ---- references and events: kept in clones, never in records

Json RefToRecord(const FieldType&, const void*, const std::string& field) { Unsupported(field, "an object reference"); }
std::string RefFromRecord(const FieldType&, const Json&, void*, const std::string& field) {
    return field + ": an object reference cannot be stored in a record";
}
Json EventToRecord(const FieldType&, const void*, const std::string& field) { Unsupported(field, "an event"); }
std::string EventFromRecord(const FieldType&, const Json&, void*, const std::string& field) {
    return field + ": an event cannot be stored in a record";
}

void CopyRef(const FieldType& t, const void* from, void* to, const FieldOps::Remap* remap) {
    Object* target = t.GetRef(from);
    // A refused SetRef writes nothing, so the second call is what stores the original target. A
    // remap that returns null is accepted and clears the reference in the copy.
    if (!t.SetRef(to, Mapped(target, remap))) t.SetRef(to, target);
}

void CopyEvent(const FieldType& t, const void* from, void* to, const FieldOps::Remap* remap) {
    // The remapping works on a local list, so the source event keeps its own targets and
    // arguments; the finished list then replaces whatever the destination held.
    std::vector<BoundListener> copy = t.Listeners(from);
    for (auto& l : copy) {
        if (Object* target = l.target.Get()) l.target.Reset(Mapped(target, remap));
        if (l.argument.object) l.argument.object = Mapped(l.argument.object, remap);
    }
    t.Listeners(to) = std::move(copy);
}

// ---- records held by value

Json StructToRecord(const FieldType& t, const void* value, const std::string& field) {
    return WriteRecordFields(RecordType(t, field), value);
}

std::string StructFromRecord(const FieldType& t, const Json& j, void* value, const std::string& field) {
    const TypeInfo* type = t.TargetType();
    if (!type) return field + ": the record type is not registered";
    if (!j.is_object()) return Wrong(field, "an object", j);
    return ReadRecordFields(*type, value, j, field);
}

void CopyStruct(const FieldType& t, const void* from, void* to, const FieldOps::Remap* remap) {
    const TypeInfo* record = t.TargetType();
    // An unregistered type has no known fields, so nothing is copied and the destination keeps its
    // values.
    if (!record) return;
    for (auto& [declaredOn, field] : record->AllFields()) {
        // A field's address is worked out from the class that declares it, so both pointers are
        // first moved to that base part of the record.
        const void* a = record->Upcast(from, *declaredOn);
        void* b = record->Upcast(to, *declaredOn);
        // Copying field by field, not as one block, is what takes remap to references nested
        // inside the record.
        if (a && b) field->type.Copy(field->Address(a), field->Address(b), remap);
    }
}

// ---- lists

Json ListToRecord(const FieldType& t, const void* value, const std::string& field) {
    Json out = Json::array();
    size_t n = t.Size(value);
    for (size_t i = 0; i < n; ++i) {
        const void* e = t.At(value, i);
        // At gives null when the table has no element access, which is the case for a list of
        // bool.
        if (!e) Unsupported(field, "a list of bool");
        out.push_back(t.element->ToRecord(e, field));
    }
    return out;
}

std::string ListFromRecord(const FieldType& t, const Json& j, void* value, const std::string& field) {
    if (!j.is_array()) return Wrong(field, "an array", j);
    // Checked before Resize, so a refused list keeps its elements.
    if (t.element->Kind() == FieldKind::Bool) return field + ": a list of bool cannot be stored";
    // The size has to be right first, because At returns the address of an existing element.
    // Reading two items into a list of three drops the last; elements that remain are read over,
    // so a record element keeps the fields its JSON leaves out.
    t.Resize(value, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // The index becomes part of the path, so a fault in the second item of "points" is
        // reported under "points[1]".
        std::string error = t.element->FromRecord(j[i], t.At(value, i), field + "[" + std::to_string(i) + "]");
        if (!error.empty()) return error;
    }
    return {};
}

void CopyList(const FieldType& t, const void* from, void* to, const FieldOps::Remap* remap) {
    size_t n = t.Size(from);
    // Makes room before any element is addressed; destination elements that already exist are
    // overwritten in place.
    t.Resize(to, n);
    for (size_t i = 0; i < n; ++i) {
        const void* a = t.At(from, i);
        void* b = t.At(to, i);
        if (a && b) t.element->Copy(a, b, remap);
    }
}

}  // namespace detail

// ---- FieldType

const TypeInfo* FieldType::TargetType() const { return TypeRegistry::Instance().Find(target); }

// Null when no enumeration is registered for the type; callers then fall back to the underlying
// range or report it.
const EnumInfo* FieldType::Enum() const { return TypeRegistry::Instance().FindEnum(cppType); }

FieldType::Json FieldType::ToRecord(const void* value, const std::string& field) const {
    return ops->toRecord(*this, value, field);
}

bool FieldType::ReadContent(const Json& j, void* value, const Problem& problem) const {
    // References, records, lists and events leave readContent null, so asking for one of them
    // becomes a reported problem and not a call through a null pointer.
    if (!ops->readContent) {
        problem("this field's type cannot be set from content");
        return false;
    }
    return ops->readContent(*this, j, value, problem);
}

namespace {

/// The values an enumeration field takes: its registered members' span within what the type holds.
std::pair<int64_t, int64_t> EnumSpan(const FieldType& t) {
    int64_t low = t.ops->enumMin;
    int64_t high = t.ops->enumMax;
    const EnumInfo* info = t.Enum();
    // With no registered members, the limits of the underlying type stand alone.
    if (info && !info->members.empty()) {
        auto [a, b] = std::minmax_element(info->members.begin(), info->members.end(),
                                          [](const auto& x, const auto& y) { return x.second < y.second; });
        // Narrows the type's range to the members' span. For an 8-bit unsigned type with members
        // 0, 1 and 3, the range 0 to 255 becomes 0 to 3: 2 is accepted although no member has it,
        // and 4 is refused.
        low = std::max(low, a->second);
        high = std::min(high, b->second);
    }
    return {low, high};
}

}  // namespace

bool FieldType::SetEnum(void* field, int64_t value) const {
    auto [low, high] = EnumSpan(*this);
    if (value < low || value > high) return false;
    ops->setEnum(field, value);
    return true;
}

std::string FieldType::EnumRange() const {
    auto [low, high] = EnumSpan(*this);
    const EnumInfo* info = Enum();
    // The same span that SetEnum checks, so the message cannot disagree with the test; the name is
    // added only when the enumeration is registered.
    return "from " + std::to_string(low) + " to " + std::to_string(high) + (info ? " (" + info->name + ")" : "");
}

// ---- records

Json WriteRecordFields(const TypeInfo& type, const void* record) {
    Json out = Json::object();
    // Base and derived fields share one flat object, so their names must differ: emplace keeps the
    // first value stored under a name and drops a later one.
    for (auto& [declaredOn, f] : type.AllFields()) {
        const void* part = type.Upcast(record, *declaredOn);
        out.emplace(f->name, f->type.ToRecord(f->Address(part), f->name));
    }
    return out;
}

std::string ReadRecordFields(const TypeInfo& type, void* record, const Json& j, const std::string& prefix) {
    for (auto& [declaredOn, f] : type.AllFields()) {
        auto it = j.find(f->name);
        if (it == j.end()) continue;
        void* part = type.Upcast(record, *declaredOn);
        // Builds the path shown in messages: field "x" under prefix "pos" gives "pos.x", and at
        // the top level, with an empty prefix, just "x".
        std::string name = prefix.empty() ? f->name : prefix + "." + f->name;
        std::string error = f->type.FromRecord(*it, f->Address(part), name);
        // Stops at the first problem. Fields read before it keep their new values, so a caller
        // that needs all or nothing should read into a temporary record.
        if (!error.empty()) return error;
    }
    return {};
}

std::string RecordText(const Json& record, bool pretty) {
    std::string out;
    WriteText(out, record, pretty, 0);
    return out;
}

Json FloatRecord(float value) {
    // Going through the text avoids the digits that widening brings: 0.1f widened directly is
    // 0.10000000149011612, while "0.1" parsed as a double is written by DoubleText as "0.1" again.
    return std::isfinite(value) ? Json(std::strtod(FloatText(value).c_str(), nullptr)) : Json();
}

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    // The argument must stay a float: to_chars picks the fewest digits that identify the value in
    // its own type, and a double would need many more. Such texts fit easily in 32 characters.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

}  // namespace engine
