#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Object.h"

namespace engine {

// Named only: a field's kind is told by its type, and a unit that registers a field of one of these types has
// included its header for the field itself.
struct Color;
struct Quaternion;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;
class KeyframeCurve;

struct FieldInfo {
    std::string name;
    FieldType type;
    /// Address of the field inside an instance of its declaring type.
    std::function<void*(void* self)> address;
    std::function<const void*(const void* self)> constAddress;

    void* Address(void* self) const { return address(self); }
    const void* Address(const void* self) const { return constAddress(self); }
};

/// The argument of a method called by name (animation events, content-bound listeners, messages).
enum class ArgKind { None, Int, Float, String, Bool, Object };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int64_t i = 0;
    float f = 0;
    std::string s;
    bool b = false;
    Object* object = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const MethodArg&)> invoke;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> members;
    std::optional<int64_t> ValueOf(std::string_view member) const;
    std::optional<std::string> NameOf(int64_t value) const;
};

struct TypeInfo {
    std::string fullName;
    std::type_index cppType = typeid(void);
    std::optional<std::type_index> baseType;
    bool isObject = false;
    bool isAbstract = false;
    /// Makes a new instance (objects); null for abstract types and plain records.
    std::function<std::unique_ptr<Object>()> factory;
    /// Converts an object to a pointer to this type's part of it; null when it is not one.
    std::function<void*(Object*)> castObject;
    std::function<const void*(const Object*)> constCastObject;
    /// Converts a pointer to this type into a pointer to its registered base's part (plain records).
    std::function<void*(void*)> toBase;
    std::function<const void*(const void*)> constToBase;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    /// Looks the field up here and in the bases.
    const FieldInfo* FindField(std::string_view name, const TypeInfo** declaredOn = nullptr) const;
    const MethodInfo* FindMethod(std::string_view name, const TypeInfo** declaredOn = nullptr) const;
    /// Every field, base-class fields first, in declaration order.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    /// Turns a pointer to an instance of this type into a pointer to its part of type `base` (a type on the
    /// base chain); the fields of `base` are addressed from that pointer.
    void* Upcast(void* self, const TypeInfo& base) const;
    const void* Upcast(const void* self, const TypeInfo& base) const;
    /// Copies every field of `from` into `to` (objects of this type), as a clone gets them.
    void CopyFields(const Object& from, Object& to, const FieldType::Remap* remap = nullptr) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    EnumInfo& AddEnum(std::type_index type, EnumInfo info);

    const TypeInfo* Find(std::string_view fullName) const;
    /// Also accepts the last dotted part when it is unique ("GameManager").
    const TypeInfo* FindLoose(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Object& object) const;
    const EnumInfo* FindEnum(std::type_index type) const;

    /// Calls a method by name on an object; false (and a logged error) when it has none of that name.
    bool Invoke(Object& target, std::string_view method, const MethodArg& arg = {}) const;

private:
    void Index();
    void Index(const TypeInfo& type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EnumInfo>>> enums_;
    // Content looks types up for every component and reference it reads.
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::string_view, const TypeInfo*> byLastPart_;  // null when the last part is ambiguous
};

namespace detail {

template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<Ptr<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class F>
FieldType MakeFieldType() {
    FieldType t;
    t.cppType = typeid(F);
    if constexpr (std::is_same_v<F, bool>) {
        t.ops = &kBoolOps;
    } else if constexpr (std::is_enum_v<F>) {
        t.ops = &kEnumOps<F>;
    } else if constexpr (std::is_same_v<F, int64_t>) {
        t.ops = &kInt64Ops;
    } else if constexpr (std::is_same_v<F, uint64_t>) {
        t.ops = &kUInt64Ops;
    } else if constexpr (std::is_same_v<F, int>) {
        t.ops = &kIntOps;
    } else if constexpr (std::is_same_v<F, unsigned>) {
        t.ops = &kUnsignedOps;
    } else if constexpr (std::is_same_v<F, float>) {
        t.ops = &kFloatOps;
    } else if constexpr (std::is_same_v<F, double>) {
        t.ops = &kDoubleOps;
    } else if constexpr (std::is_same_v<F, std::string>) {
        t.ops = &kStringOps;
    } else if constexpr (std::is_same_v<F, Vector2>) {
        t.ops = &kVector2Ops;
    } else if constexpr (std::is_same_v<F, Vector3>) {
        t.ops = &kVector3Ops;
    } else if constexpr (std::is_same_v<F, Vector4>) {
        t.ops = &kVector4Ops;
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        t.ops = &kQuaternionOps;
    } else if constexpr (std::is_same_v<F, Color>) {
        t.ops = &kColorOps;
    } else if constexpr (std::is_same_v<F, Rect>) {
        t.ops = &kRectOps;
    } else if constexpr (std::is_same_v<F, KeyframeCurve>) {
        t.ops = &kCurveOps;
    } else if constexpr (IsPtr<F>::value) {
        using Target = typename IsPtr<F>::Target;
        t.ops = &kRefOps<F, Target>;
        t.target = typeid(Target);
    } else if constexpr (IsVector<F>::value) {
        t.ops = &kListOps<F>;
        t.element = std::make_shared<FieldType>(MakeFieldType<typename IsVector<F>::Element>());
    } else if constexpr (requires { typename F::BindableEventTag; }) {
        t.ops = &kEventOps<F>;
    } else {
        static_assert(std::is_class_v<F>, "unsupported field type");
        t.ops = &kStructOps;
        t.target = typeid(F);
    }
    return t;
}

}  // namespace detail

/// Reads one content value the way a field of type T is read, with the same checks and messages.
template <class T>
bool ReadContentValue(const nlohmann::ordered_json& j, T& out, const FieldType::Problem& problem) {
    static const FieldType type = detail::MakeFieldType<T>();
    return type.ReadContent(j, &out, problem);
}

namespace detail {

/// Whether T declares its own ENGINE_TYPE_NAME (not one inherited through Base).
template <class T, class Base>
bool DeclaresTypeName() {
    if constexpr (!requires { T::kTypeName; }) {
        return false;
    } else if constexpr (!std::is_void_v<Base> && requires { Base::kTypeName; }) {
        return &T::kTypeName != &Base::kTypeName;
    } else {
        return true;
    }
}

[[noreturn]] void TypeNameMismatch(const std::string& registered, const char* declared);

}  // namespace detail

/// The one way to register a type: TypeBuilder<T, Base>("Full.Name").Field(...).Done(), once, at static
/// initialisation. A type that declares its name with ENGINE_TYPE_NAME must be registered under that name.
template <class T, class Base = void>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string fullName) {
        if constexpr (requires { T::kTypeName; }) {
            if (detail::DeclaresTypeName<T, Base>() && fullName != std::string_view(T::kTypeName)) {
                detail::TypeNameMismatch(fullName, T::kTypeName);
            }
        }
        info_.fullName = std::move(fullName);
        info_.cppType = typeid(T);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            info_.baseType = std::type_index(typeid(Base));
            info_.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
            info_.constToBase = [](const void* p) -> const void* {
                return static_cast<const Base*>(static_cast<const T*>(p));
            };
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            info_.isObject = true;
            info_.castObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
            info_.constCastObject = [](const Object* o) -> const void* { return dynamic_cast<const T*>(o); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info_.factory = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
            } else {
                info_.isAbstract = true;
            }
        }
    }

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::MakeFieldType<F>();
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        f.constAddress = [member](const void* self) -> const void* { return &(static_cast<const T*>(self)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return AddMethod(std::move(name), ArgKind::None, [fn](T& t, const MethodArg&) { (t.*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return AddMethod(std::move(name), ArgKind::Int,
                         [fn](T& t, const MethodArg& a) { (t.*fn)(static_cast<int>(a.i)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return AddMethod(std::move(name), ArgKind::Float, [fn](T& t, const MethodArg& a) { (t.*fn)(a.f); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return AddMethod(std::move(name), ArgKind::Bool, [fn](T& t, const MethodArg& a) { (t.*fn)(a.b); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return AddMethod(std::move(name), ArgKind::String, [fn](T& t, const MethodArg& a) { (t.*fn)(a.s); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
        return AddMethod(std::move(name), ArgKind::String, [fn](T& t, const MethodArg& a) { (t.*fn)(a.s); });
    }
    template <class O>
    TypeBuilder& Method(std::string name, void (T::*fn)(O*)) {
        static_assert(std::is_base_of_v<Object, O>);
        return AddMethod(std::move(name), ArgKind::Object,
                         [fn](T& t, const MethodArg& a) { (t.*fn)(dynamic_cast<O*>(a.object)); });
    }

    /// Registers the type; returns true so that it can initialise a static.
    bool Done() {
        TypeRegistry::Instance().Add(std::move(info_));
        return true;
    }

private:
    TypeBuilder& AddMethod(std::string name, ArgKind kind, std::function<void(T&, const MethodArg&)> fn) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = kind;
        m.invoke = [fn = std::move(fn)](void* self, const MethodArg& a) { fn(*static_cast<T*>(self), a); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo info_;
};

/// Registers an enumeration's member names (content names enum values by member).
template <class E>
bool RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> members) {
    EnumInfo info;
    info.name = std::move(name);
    for (auto& [n, v] : members) info.members.emplace_back(n, static_cast<int64_t>(v));
    TypeRegistry::Instance().AddEnum(typeid(E), std::move(info));
    return true;
}

/// Declares a registered object type's full name on the class (for TypeName()).
#define ENGINE_TYPE_NAME(full)                                  \
public:                                                         \
    static constexpr const char* kTypeName = full;              \
    const char* TypeName() const override { return kTypeName; } \
                                                                \
private:

}  // namespace engine
