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
    /// Converts a pointer to this type into a pointer to its registered base's part (plain records).
    std::function<void*(void*)> toBase;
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
    if constexpr (!IsPtr<F>::value && !IsVector<F>::value && std::is_default_constructible_v<F>) {
        t.make = [] { return std::static_pointer_cast<void>(std::make_shared<F>()); };
    }
    if constexpr (std::is_same_v<F, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<F>) {
        t.kind = FieldKind::Enum;
        t.getEnum = [](const void* f) { return static_cast<int64_t>(*static_cast<const F*>(f)); };
        t.setEnum = [](void* f, int64_t v) { *static_cast<F*>(f) = static_cast<F>(v); };
    } else if constexpr (std::is_same_v<F, int64_t> || std::is_same_v<F, uint64_t>) {
        t.kind = FieldKind::Int64;
    } else if constexpr (std::is_same_v<F, int> || std::is_same_v<F, unsigned>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<F, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<F, double>) {
        t.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<F, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<F, Vector2>) {
        t.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<F, Vector3>) {
        t.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<F, Vector4>) {
        t.kind = FieldKind::Vector4;
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        t.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<F, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<F, Rect>) {
        t.kind = FieldKind::Rect;
    } else if constexpr (std::is_same_v<F, KeyframeCurve>) {
        t.kind = FieldKind::Curve;
    } else if constexpr (IsPtr<F>::value) {
        using Target = typename IsPtr<F>::Target;
        t.kind = FieldKind::ObjectRef;
        t.target = typeid(Target);
        t.setRef = [](void* f, Object* o) {
            auto* typed = dynamic_cast<Target*>(o);
            if (o && !typed) return false;
            static_cast<F*>(f)->Reset(typed);
            return true;
        };
        t.getRef = [](const void* f) -> Object* { return static_cast<const F*>(f)->Get(); };
    } else if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        t.kind = FieldKind::List;
        t.element = std::make_shared<FieldType>(MakeFieldType<E>());
        t.size = [](const void* f) { return static_cast<const F*>(f)->size(); };
        t.resize = [](void* f, size_t n) { static_cast<F*>(f)->resize(n); };
        t.at = [](void* f, size_t i) -> void* {
            if constexpr (std::is_same_v<E, bool>) {
                return nullptr;  // vector<bool> has no addressable elements; use another type
            } else {
                return &(*static_cast<F*>(f))[i];
            }
        };
    } else if constexpr (requires { typename F::BindableEventTag; }) {
        t.kind = FieldKind::Custom;
        t.listeners = [](void* f) { return &static_cast<F*>(f)->Bound(); };
    } else {
        static_assert(std::is_class_v<F>, "unsupported field type");
        t.kind = FieldKind::Struct;
        t.target = typeid(F);
    }
    return t;
}

}  // namespace detail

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
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            info_.isObject = true;
            info_.castObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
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
