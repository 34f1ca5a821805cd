#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// An object on the host side of the bridge: an instance of a registered host class. Host code derives from it
/// to keep the object's state.
class JavaHostObject {
public:
    explicit JavaHostObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaHostObject() = default;

    /// Dotted name ("android.os.Vibrator"); nested classes use '$' ("android.os.Build$VERSION").
    const std::string& ClassName() const { return className_; }
    /// How the object reads in the call record.
    virtual std::string Describe() const { return className_; }

private:
    std::string className_;
};

using JavaRef = std::shared_ptr<JavaHostObject>;

/// A value crossing the bridge: nothing (a void result), Java's primitives, a string, or an object reference
/// (an empty JavaRef is Java's null).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaRef>;

/// The JNI type code of a value: "Z", "I", "J", "F", "D", "Ljava/lang/String;", "Landroid/os/Vibrator;";
/// "V" for nothing and "Ljava/lang/Object;" for null.
std::string JavaTypeCode(const JavaValue& value);
/// Strings quoted, objects by their Describe(), null as "null".
std::string JavaValueText(const JavaValue& value);

/// A failure on the host side, named as Java names it: "java.lang.NoSuchMethodError: ...".
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A class the host offers: static fields, static methods and instance methods, each method under its name and
/// JNI signature ("(J)V", "(Ljava/lang/String;)Ljava/lang/Object;"). Overloads share a name.
class JavaHostClass {
public:
    using StaticFieldGetter = std::function<JavaValue()>;
    using StaticMethodFn = std::function<JavaValue(const std::vector<JavaValue>& args)>;
    using MethodFn = std::function<JavaValue(JavaHostObject& self, const std::vector<JavaValue>& args)>;

    explicit JavaHostClass(std::string name) : name_(std::move(name)) {}

    /// A field read through the getter at each access; `typeCode` is its JNI type ("I", "Landroid/app/Activity;").
    JavaHostClass& StaticField(std::string name, std::string typeCode, StaticFieldGetter getter);
    /// A constant field; its type is the value's.
    JavaHostClass& StaticField(std::string name, JavaValue value);
    /// Throws std::invalid_argument for a malformed signature.
    JavaHostClass& StaticMethod(std::string name, std::string signature, StaticMethodFn fn);
    JavaHostClass& Method(std::string name, std::string signature, MethodFn fn);

    const std::string& Name() const { return name_; }

private:
    friend struct JavaBridgeAccess;
    struct Field {
        std::string name;
        std::string typeCode;
        StaticFieldGetter getter;
    };
    struct Member {
        std::string name;
        std::string signature;
        std::vector<std::string> params;
        std::string result;
        bool isStatic = false;
        StaticMethodFn staticFn;
        MethodFn fn;
    };
    JavaHostClass& AddMethod(Member member);

    std::string name_;
    std::vector<Field> fields_;
    std::vector<Member> methods_;
};

/// One access over the bridge, as the host received it.
struct JavaCallRecord {
    enum class Kind { StaticField, StaticCall, Call };
    Kind kind = Kind::Call;
    std::string className;
    std::string member;
    /// The method's declared signature, or the field's type code; empty when no such member was found.
    std::string signature;
    std::vector<JavaValue> args;
    /// The failure's message; empty when the access succeeded.
    std::string error;
    /// Counts the bridge's accesses from 1.
    uint64_t sequence = 0;

    /// "android.os.Vibrator.vibrate(20)", "android.os.Build$VERSION.SDK_INT".
    std::string Text() const;
};

namespace detail {
struct JavaBridgeState;
}

class JavaObject;

/// The Java object bridge: a registry of host classes that handles reach by name, and a record of every call
/// the host received. Every handle is a local reference that counts until released, so callers can be
/// checked for leaks. An engine has one (Current()), with the desktop host installed; tests may make their own.
class JavaBridge : public EngineService {
public:
    /// A game polls the host every frame: the record is bounded so that it never grows without end.
    static constexpr size_t kMaxRecords = 4096;
    /// The engine's player class; its static field "currentActivity" is the host activity.
    static constexpr const char* kPlayerClass = "engine.player.HostPlayer";

    JavaBridge();
    ~JavaBridge() override;

    /// The current engine's bridge, with the desktop host installed on first use.
    static JavaBridge& Current();

    /// Replaces a class of the same name.
    void RegisterClass(JavaHostClass hostClass);
    void UnregisterClass(std::string_view name);
    bool HasClass(std::string_view name) const;

    /// Wraps a host object into a new local reference (host methods return objects as JavaRef values).
    JavaObject Wrap(JavaRef object);

    /// The latest accesses, oldest first; only the last kMaxRecords are kept.
    const std::deque<JavaCallRecord>& Calls() const;
    /// Text() of every recorded access, in order.
    std::vector<std::string> CallTexts() const;
    void ClearCalls();
    /// Class and object handles not yet released.
    int LiveHandles() const;

    const std::shared_ptr<detail::JavaBridgeState>& State() const { return state_; }

private:
    std::shared_ptr<detail::JavaBridgeState> state_;
    bool hostInstalled_ = false;
};

namespace detail {

template <class T>
JavaValue ToJavaValue(const T& value);
JavaValue ToJavaValue(const JavaObject& value);
/// Objects that reach the caller become new local references.
JavaObject WrapResult(const JavaValue& value, const std::shared_ptr<JavaBridgeState>& bridge);

template <class T>
struct JavaResult;

/// Releases the local reference when it goes.
class JavaHandle {
public:
    JavaHandle() = default;
    explicit JavaHandle(std::shared_ptr<JavaBridgeState> bridge);
    JavaHandle(JavaHandle&& other) noexcept;
    JavaHandle& operator=(JavaHandle&& other) noexcept;
    JavaHandle(const JavaHandle&) = delete;
    JavaHandle& operator=(const JavaHandle&) = delete;
    ~JavaHandle() { Release(); }

    void Release();
    bool Held() const { return static_cast<bool>(bridge_); }
    const std::shared_ptr<JavaBridgeState>& Bridge() const { return bridge_; }

private:
    std::shared_ptr<JavaBridgeState> bridge_;
};

}  // namespace detail

/// A local reference to a host object. Calls pick the method from the name and the argument types, or take
/// an explicit JNI signature; the result type is part of the match. Failures throw JavaException.
class JavaObject {
public:
    /// Java's null.
    JavaObject() = default;
    JavaObject(JavaObject&&) noexcept = default;
    JavaObject& operator=(JavaObject&&) noexcept = default;

    bool IsNull() const { return !object_; }
    /// Empty for null.
    std::string ClassName() const { return object_ ? object_->ClassName() : std::string(); }
    const JavaRef& Ref() const { return object_; }

    template <class R = void, class... A>
    R Call(std::string_view method, const A&... args) {
        return detail::JavaResult<R>::From(
            Invoke(method, detail::JavaResult<R>::Code(), {detail::ToJavaValue(args)...}), handle_.Bridge());
    }
    /// `resultCode` is the JNI code of the wanted result ("V", "F", "Ljava/lang/Object;" matches any object).
    JavaValue Invoke(std::string_view method, std::string_view resultCode, std::vector<JavaValue> args);

    /// Releases the reference now; the handle is null afterwards.
    void Dispose();

private:
    friend class JavaBridge;
    friend JavaObject detail::WrapResult(const JavaValue& value,
                                         const std::shared_ptr<detail::JavaBridgeState>& bridge);
    JavaObject(std::shared_ptr<detail::JavaBridgeState> bridge, JavaRef object);

    detail::JavaHandle handle_;
    JavaRef object_;
};

/// A local reference to a host class: static fields and static methods.
class JavaClass {
public:
    /// On the current engine's bridge. Throws JavaException when the host has no such class.
    explicit JavaClass(std::string name);
    JavaClass(JavaBridge& bridge, std::string name);
    JavaClass(JavaClass&&) noexcept = default;
    JavaClass& operator=(JavaClass&&) noexcept = default;

    const std::string& Name() const { return name_; }

    template <class T>
    T GetStatic(std::string_view field) {
        return detail::JavaResult<T>::From(GetStaticValue(field, detail::JavaResult<T>::Code()), handle_.Bridge());
    }
    template <class R = void, class... A>
    R CallStatic(std::string_view method, const A&... args) {
        return detail::JavaResult<R>::From(
            InvokeStatic(method, detail::JavaResult<R>::Code(), {detail::ToJavaValue(args)...}), handle_.Bridge());
    }
    JavaValue GetStaticValue(std::string_view field, std::string_view typeCode);
    JavaValue InvokeStatic(std::string_view method, std::string_view resultCode, std::vector<JavaValue> args);
    JavaValue InvokeStaticWithSignature(std::string_view method, std::string_view signature,
                                        std::vector<JavaValue> args);

    void Dispose() { handle_.Release(); }

private:
    detail::JavaHandle handle_;
    std::string name_;
};

namespace detail {

template <class T>
JavaValue ToJavaValue(const T& value) {
    // bool first: it is integral too.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        return static_cast<int32_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, JavaValue> || std::is_same_v<T, JavaRef>) {
        return JavaValue(value);
    } else {
        static_assert(sizeof(T) == 0, "no Java type for this argument");
    }
}

[[noreturn]] void ThrowResultMismatch(const JavaValue& value, std::string_view wanted);

template <class T>
struct JavaResult {
    static std::string_view Code() {
        if constexpr (std::is_same_v<T, bool>)
            return "Z";
        else if constexpr (std::is_same_v<T, int32_t>)
            return "I";
        else if constexpr (std::is_same_v<T, int64_t>)
            return "J";
        else if constexpr (std::is_same_v<T, float>)
            return "F";
        else if constexpr (std::is_same_v<T, double>)
            return "D";
        else if constexpr (std::is_same_v<T, std::string>)
            return "Ljava/lang/String;";
        else
            static_assert(sizeof(T) == 0, "no Java type for this result");
    }
    static T From(const JavaValue& value, const std::shared_ptr<JavaBridgeState>&) {
        if (const T* v = std::get_if<T>(&value)) return *v;
        ThrowResultMismatch(value, Code());
    }
};
template <>
struct JavaResult<void> {
    static std::string_view Code() { return "V"; }
    static void From(const JavaValue&, const std::shared_ptr<JavaBridgeState>&) {}
};
template <>
struct JavaResult<JavaObject> {
    static std::string_view Code() { return "Ljava/lang/Object;"; }
    static JavaObject From(const JavaValue& value, const std::shared_ptr<JavaBridgeState>& bridge) {
        return WrapResult(value, bridge);
    }
};

}  // namespace detail

}  // namespace engine
