/*
 * Lets engine code use host classes under Java names, with JNI type codes deciding which member an
 * access means. Classes enter a registry as callbacks with parsed signatures, and JavaObject and
 * JavaClass look them up again by name on each access. An access is recorded first, then the
 * member is found, its callback runs through RunHost and the result is checked against the
 * declared code. Registry, records and handle count sit in one JavaBridgeState shared by the
 * bridge and its handles. A class must be registered before a JavaClass for it can be made.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/platform/DesktopHost.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <utility>

namespace engine {

namespace detail {

// Held by shared_ptr from the bridge and from each held handle, so it outlives the bridge while a
// handle remains. The transparent std::less<> lets classes be found by string_view without
// building a string.
struct JavaBridgeState {
    std::map<std::string, JavaHostClass, std::less<>> classes;
    std::deque<JavaCallRecord> calls;
    int liveHandles = 0;
    // Number of the latest access. Clearing the records does not reset it, so a number is not
    // reused for a later record.
    uint64_t sequence = 0;

    JavaCallRecord& Record(JavaCallRecord record) {
        // The oldest record goes before the new one is added, so the size stays within
        // kMaxRecords. References to the dropped record become invalid.
        if (calls.size() >= JavaBridge::kMaxRecords) calls.pop_front();
        calls.push_back(std::move(record));
        return calls.back();
    }
};

}  // namespace detail

// The friend that JavaHostClass names. It passes the private member lists to the file-local
// functions below, which the header cannot name.
struct JavaBridgeAccess {
    using Member = JavaHostClass::Member;
    using Field = JavaHostClass::Field;
    static const std::vector<Member>& Methods(const JavaHostClass& c) { return c.methods_; }
    static const std::vector<Field>& Fields(const JavaHostClass& c) { return c.fields_; }
};

namespace {

using detail::JavaBridgeState;
using Member = JavaBridgeAccess::Member;

// Classes are registered under dotted names while JNI codes use slashes: "android.os.Vibrator"
// becomes "android/os/Vibrator". The '$' of a nested class stays.
std::string Slashed(std::string_view dotted) {
    std::string out(dotted);
    std::replace(out.begin(), out.end(), '.', '/');
    return out;
}

constexpr std::string_view kStringCode = "Ljava/lang/String;";
constexpr std::string_view kObjectCode = "Ljava/lang/Object;";

// Looks only at the first letter and the length, which is enough for codes that ParseSignature has
// accepted, since those end in ';'.
bool IsObjectCode(std::string_view code) { return code.size() > 2 && code.front() == 'L'; }

/// Splits "(JI)V" into its parameter codes and result code.
std::optional<std::pair<std::vector<std::string>, std::string>> ParseSignature(std::string_view sig) {
    // The shortest signature is "()V", three characters.
    if (sig.size() < 3 || sig.front() != '(') return std::nullopt;
    std::vector<std::string> params;
    size_t i = 1;
    // Reads one code at i and moves i past it; on failure i stays where it was. Void is accepted
    // only where the caller allows it, that is, as a result.
    auto readCode = [&](bool allowVoid) -> std::optional<std::string> {
        if (i >= sig.size()) return std::nullopt;
        char c = sig[i];
        if (c == 'L') {
            size_t end = sig.find(';', i);
            // Refuses a class code without its ';' and the empty name in "L;".
            if (end == std::string_view::npos || end == i + 1) return std::nullopt;
            std::string code(sig.substr(i, end - i + 1));
            i = end + 1;
            return code;
        }
        if (std::string_view("ZBCSIJFD").find(c) != std::string_view::npos || (allowVoid && c == 'V')) {
            ++i;
            return std::string(1, c);
        }
        return std::nullopt;  // arrays and unknown codes
    };
    while (i < sig.size() && sig[i] != ')') {
        auto code = readCode(false);
        if (!code) return std::nullopt;
        params.push_back(std::move(*code));
    }
    // The text ended before a ')' was found.
    if (i >= sig.size()) return std::nullopt;
    ++i;
    auto result = readCode(true);
    // Anything after the result code makes the signature malformed, as in "(I)VV".
    if (!result || i != sig.size()) return std::nullopt;
    return std::make_pair(std::move(params), std::move(*result));
}

// Whether an argument may be passed to a parameter of this code. Null fits any object parameter,
// including a string. Another object fits only its own class or java.lang.Object, because the
// registry knows no inheritance. Primitives are not widened: an int32_t fits "I" but not "J".
bool Fits(const JavaValue& arg, std::string_view param) {
    if (const auto* ref = std::get_if<JavaRef>(&arg)) {
        if (!IsObjectCode(param)) return false;
        return !*ref || param == kObjectCode || param == JavaTypeCode(arg);
    }
    if (std::holds_alternative<std::string>(arg)) return param == kStringCode || param == kObjectCode;
    if (std::holds_alternative<std::monostate>(arg)) return false;
    return param == JavaTypeCode(arg);
}

// Asking for java.lang.Object accepts any object result except a string. Strings cross as
// std::string rather than JavaRef, so WrapResult could not turn one into a JavaObject.
bool ResultFits(std::string_view declared, std::string_view wanted) {
    if (wanted == kObjectCode) return IsObjectCode(declared) && declared != kStringCode;
    return declared == wanted;
}

// Call it only after ArgsFit has found the counts equal, since m.params is indexed by the argument
// positions.
bool ExactlyFits(const Member& m, const std::vector<JavaValue>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (m.params[i] != JavaTypeCode(args[i])) return false;
    }
    return true;
}

bool ArgsFit(const Member& m, const std::vector<JavaValue>& args) {
    if (m.params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!Fits(args[i], m.params[i])) return false;
    }
    return true;
}

// Spells out the signature the caller's arguments imply, for error messages: an int32_t and a
// string with result "V" give "(ILjava/lang/String;)V".
std::string DerivedSignature(const std::vector<JavaValue>& args, std::string_view result) {
    std::string sig = "(";
    for (const auto& a : args) sig += JavaTypeCode(a);
    return sig + ")" + std::string(result);
}

// The caller supplies the Java error name, as a missing class is reported differently when a
// JavaClass is made and when a member is used. The reference holds only until the class is
// replaced or unregistered.
const JavaHostClass& FindClass(const JavaBridgeState& s, std::string_view name, std::string_view error) {
    auto it = s.classes.find(name);
    if (it == s.classes.end()) throw JavaException(std::string(error) + ": " + std::string(name));
    return it->second;
}

/// Picks the method a call by name means: an exact fit of the argument types first, then a compatible one.
const Member* PickMethod(const JavaHostClass& c, std::string_view name, bool isStatic, std::string_view resultCode,
                         const std::vector<JavaValue>& args) {
    // The first compatible overload in registration order is kept while the search for an exact
    // one goes on. Null has the code of java.lang.Object, so a null argument picks an Object
    // overload even when a String overload was registered earlier.
    const Member* compatible = nullptr;
    for (const auto& m : JavaBridgeAccess::Methods(c)) {
        if (m.name != name || m.isStatic != isStatic || !ResultFits(m.result, resultCode) || !ArgsFit(m, args)) {
            continue;
        }
        if (ExactlyFits(m, args)) return &m;
        if (!compatible) compatible = &m;
    }
    return compatible;
}

// Compares the signature as text, so neither the argument types nor a wanted result type take part
// in the choice.
const Member* MethodWithSignature(const JavaHostClass& c, std::string_view name, bool isStatic,
                                  std::string_view signature) {
    for (const auto& m : JavaBridgeAccess::Methods(c)) {
        if (m.name == name && m.isStatic == isStatic && m.signature == signature) return &m;
    }
    return nullptr;
}

// For object codes this checks the kind of value, not the class of the reference. A string result
// may also arrive as a JavaRef, which is how null is expressed.
bool ValueHasCode(const JavaValue& v, std::string_view code) {
    if (code == "V") return true;
    if (IsObjectCode(code)) {
        if (code == kStringCode) return std::holds_alternative<std::string>(v) || std::holds_alternative<JavaRef>(v);
        return std::holds_alternative<JavaRef>(v);
    }
    return !std::holds_alternative<JavaRef>(v) && JavaTypeCode(v) == code;
}

/// Runs host code: what it throws reaches the caller as a JavaException, and its result must match the signature.
JavaValue RunHost(const std::function<JavaValue()>& fn, std::string_view resultCode) {
    JavaValue result;
    try {
        result = fn();
    } catch (const JavaException&) {
        // Already carries a Java name, so it passes unchanged. This handler must stay ahead of the
        // std::exception one, which would catch it too and wrap the message again.
        throw;
    } catch (const std::exception& e) {
        throw JavaException(std::string("java.lang.RuntimeException: ") + e.what());
    } catch (...) {
        throw JavaException("java.lang.RuntimeException: the host failed");
    }
    // Whatever the callback returned is dropped for a void method, so host code need not return an
    // empty value.
    if (resultCode == "V") return {};
    if (!ValueHasCode(result, resultCode)) {
        throw JavaException("java.lang.ClassCastException: the host returned " + JavaTypeCode(result) +
                            " where the signature says " + std::string(resultCode));
    }
    return result;
}

// The arguments are copied, so host objects among them stay alive until the record is dropped or
// cleared.
JavaCallRecord MakeRecord(JavaCallRecord::Kind kind, const std::string& className, std::string_view member,
                          const std::vector<JavaValue>& args) {
    JavaCallRecord r;
    r.kind = kind;
    r.className = className;
    r.member = std::string(member);
    r.args = args;
    return r;
}

/// Records the access, runs it, and notes the member found and any failure on the record. Host code may make
/// calls of its own meanwhile, so the record is found again by its sequence number.
template <class Fn>
JavaValue Recorded(JavaBridgeState& s, JavaCallRecord record, Fn&& fn) {
    // Taken before the record is moved away. The first access gets 1.
    uint64_t sequence = record.sequence = ++s.sequence;
    // Stored before the access runs, so calls made by the host code come after the call that
    // caused them.
    s.Record(std::move(record));
    auto find = [&]() -> JavaCallRecord* {
        // Searches from the newest end, where the record normally is. It may be gone if host code
        // cleared the list or made enough calls to push it out; the notes are then skipped.
        for (auto it = s.calls.rbegin(); it != s.calls.rend(); ++it) {
            if (it->sequence == sequence) return &*it;
        }
        return nullptr;
    };
    try {
        return fn([&](const std::string& signature) {
            if (auto* r = find()) r->signature = signature;
        });
    } catch (const std::exception& e) {
        // A failed lookup lands here as well, so an access to a missing member still leaves a
        // record with its error.
        if (auto* r = find()) r->error = e.what();
        throw;
    }
}

}  // namespace

// These codes drive overload matching as well as messages, so changing one changes which methods a
// call can find.
std::string JavaTypeCode(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "V"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(int32_t) const { return "I"; }
        std::string operator()(int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(double) const { return "D"; }
        std::string operator()(const std::string&) const { return std::string(kStringCode); }
        std::string operator()(const JavaRef& ref) const {
            return ref ? "L" + Slashed(ref->ClassName()) + ";" : std::string(kObjectCode);
        }
    };
    return std::visit(Visitor{}, value);
}

std::string JavaValueText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            char buf[32];
            // The %g format keeps six significant digits, so 0.1f reads as 0.1 rather than showing
            // the extra digits its double value has.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            return buf;
        }
        std::string operator()(double v) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", v);
            return buf;
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const JavaRef& ref) const { return ref ? ref->Describe() : "null"; }
    };
    return std::visit(Visitor{}, value);
}

JavaHostClass& JavaHostClass::StaticField(std::string name, std::string typeCode, StaticFieldGetter getter) {
    // A field's type follows the same grammar as a method result, so it is checked as one: "I" is
    // parsed as "()I". Void passes that parse and is refused separately.
    auto parsed = ParseSignature("()" + typeCode);
    if (!parsed || typeCode == "V") {
        throw std::invalid_argument("bad type code \"" + typeCode + "\" of field " + name_ + "." + name);
    }
    fields_.push_back(Field{std::move(name), std::move(typeCode), std::move(getter)});
    return *this;
}

JavaHostClass& JavaHostClass::StaticField(std::string name, JavaValue value) {
    if (std::holds_alternative<std::monostate>(value)) {
        throw std::invalid_argument("field " + name_ + "." + name + " has no value");
    }
    // The code must be taken before the value is moved into the getter. The getter then returns a
    // copy at each read.
    std::string code = JavaTypeCode(value);
    return StaticField(std::move(name), std::move(code), [value = std::move(value)] { return value; });
}

// Parses the signature once, at registration, so that calls compare ready-made codes. Entries are
// appended without a check for duplicates; among equal names and signatures of the same kind, the
// first registered is found.
JavaHostClass& JavaHostClass::AddMethod(Member member) {
    auto parsed = ParseSignature(member.signature);
    if (!parsed) {
        throw std::invalid_argument("bad signature \"" + member.signature + "\" of method " + name_ + "." +
                                    member.name);
    }
    member.params = std::move(parsed->first);
    member.result = std::move(parsed->second);
    methods_.push_back(std::move(member));
    return *this;
}

JavaHostClass& JavaHostClass::StaticMethod(std::string name, std::string signature, StaticMethodFn fn) {
    Member m;
    m.name = std::move(name);
    m.signature = std::move(signature);
    m.isStatic = true;
    m.staticFn = std::move(fn);
    return AddMethod(std::move(m));
}

JavaHostClass& JavaHostClass::Method(std::string name, std::string signature, MethodFn fn) {
    Member m;
    m.name = std::move(name);
    m.signature = std::move(signature);
    m.fn = std::move(fn);
    return AddMethod(std::move(m));
}

// A field reads as "Class.field" without parentheses, which tells it apart from a call with no
// arguments.
std::string JavaCallRecord::Text() const {
    std::string text = className + "." + member;
    if (kind == Kind::StaticField) return text;
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += JavaValueText(args[i]);
    }
    return text + ")";
}

namespace detail {

// Only a handle with a bridge counts, so a null JavaObject adds nothing to the live count.
JavaHandle::JavaHandle(std::shared_ptr<JavaBridgeState> bridge) : bridge_(std::move(bridge)) {
    if (bridge_) ++bridge_->liveHandles;
}

// The count stays as it is, because the reference only changes owner. The moved-from pointer is
// empty, so the other handle's destructor releases nothing.
JavaHandle::JavaHandle(JavaHandle&& other) noexcept : bridge_(std::move(other.bridge_)) {}

JavaHandle& JavaHandle::operator=(JavaHandle&& other) noexcept {
    // Without this check, assigning a handle to itself would release the reference it should keep.
    if (this != &other) {
        Release();
        bridge_ = std::move(other.bridge_);
    }
    return *this;
}

void JavaHandle::Release() {
    if (bridge_) {
        // Counted down before the reset, which may destroy the state if this was its last owner.
        // Clearing the pointer makes a second Release do nothing.
        --bridge_->liveHandles;
        bridge_.reset();
    }
}

JavaValue ToJavaValue(const JavaObject& value) { return JavaValue(value.Ref()); }

// A null result becomes an uncounted null JavaObject, while a real object takes a new reference
// that the caller must let go. Values that are not references throw.
JavaObject WrapResult(const JavaValue& value, const std::shared_ptr<JavaBridgeState>& bridge) {
    const auto* ref = std::get_if<JavaRef>(&value);
    if (!ref) ThrowResultMismatch(value, kObjectCode);
    if (!*ref) return JavaObject();
    return JavaObject(bridge, *ref);
}

void ThrowResultMismatch(const JavaValue& value, std::string_view wanted) {
    throw JavaException("java.lang.ClassCastException: " + JavaTypeCode(value) + " is not " + std::string(wanted));
}

}  // namespace detail

JavaBridge::JavaBridge() : state_(std::make_shared<detail::JavaBridgeState>()) {}

JavaBridge::~JavaBridge() = default;

JavaBridge& JavaBridge::Current() {
    Engine& engine = Engine::Current();
    JavaBridge& bridge = engine.Service<JavaBridge>();
    if (!bridge.hostInstalled_) {
        // Set before Install runs, so that a Current() reached during installation returns this
        // bridge instead of installing again.
        bridge.hostInstalled_ = true;
        engine.Service<DesktopHost>().Install(bridge);
    }
    return bridge;
}

void JavaBridge::RegisterClass(JavaHostClass hostClass) {
    // The name is copied out first because the class itself is moved into the map on the next
    // line.
    std::string name = hostClass.Name();
    state_->classes.insert_or_assign(std::move(name), std::move(hostClass));
}

// An unknown name is ignored. Existing JavaClass and JavaObject handles stay counted, but their
// next access throws NoClassDefFoundError unless the class is registered again.
void JavaBridge::UnregisterClass(std::string_view name) {
    auto it = state_->classes.find(name);
    if (it != state_->classes.end()) state_->classes.erase(it);
}

bool JavaBridge::HasClass(std::string_view name) const { return state_->classes.find(name) != state_->classes.end(); }

JavaObject JavaBridge::Wrap(JavaRef object) {
    if (!object) return JavaObject();
    return JavaObject(state_, std::move(object));
}

const std::deque<JavaCallRecord>& JavaBridge::Calls() const { return state_->calls; }

std::vector<std::string> JavaBridge::CallTexts() const {
    std::vector<std::string> out;
    out.reserve(state_->calls.size());
    for (const auto& c : state_->calls) out.push_back(c.Text());
    return out;
}

// Handles and registered classes are untouched.
void JavaBridge::ClearCalls() { state_->calls.clear(); }

int JavaBridge::LiveHandles() const { return state_->liveHandles; }

JavaObject::JavaObject(std::shared_ptr<detail::JavaBridgeState> bridge, JavaRef object)
    : handle_(std::move(bridge)), object_(std::move(object)) {}

// Gives up both the counted reference and this handle's share in the host object, which lives on
// if others still hold it.
void JavaObject::Dispose() {
    handle_.Release();
    object_.reset();
}

JavaValue JavaObject::Invoke(std::string_view method, std::string_view resultCode, std::vector<JavaValue> args) {
    // Null and disposed handles throw here, before a record is made, so such calls do not appear
    // in Calls().
    if (!object_ || !handle_.Held()) {
        throw JavaException("java.lang.NullPointerException: " + std::string(method) + " called on null");
    }
    JavaBridgeState& s = *handle_.Bridge();
    JavaCallRecord record = MakeRecord(JavaCallRecord::Kind::Call, object_->ClassName(), method, args);
    return Recorded(s, std::move(record), [&](auto&& noteSignature) {
        // Looked up inside Recorded, so that a class unregistered since the object was made is
        // noted as an error on the record.
        const JavaHostClass& c = FindClass(s, object_->ClassName(), "java.lang.NoClassDefFoundError");
        const Member* m = PickMethod(c, method, false, resultCode, args);
        if (!m) {
            throw JavaException("java.lang.NoSuchMethodError: " + c.Name() + "." + std::string(method) +
                                DerivedSignature(args, resultCode));
        }
        // Noted before the host code runs, so the record shows which overload was chosen even if
        // the call then fails.
        noteSignature(m->signature);
        // Copies, so that host code which re-registers the class cannot pull the method from under the call.
        JavaRef self = object_;
        auto fn = m->fn;
        std::string result = m->result;
        return RunHost([&] { return fn(*self, args); }, result);
    });
}

JavaClass::JavaClass(std::string name) : JavaClass(JavaBridge::Current(), std::move(name)) {}

JavaClass::JavaClass(JavaBridge& bridge, std::string name) : name_(std::move(name)) {
    // Throws before a reference is counted if the class is absent. The result is not kept, since
    // the class may be replaced later; each access finds it anew.
    FindClass(*bridge.State(), name_, "java.lang.ClassNotFoundException");
    handle_ = detail::JavaHandle(bridge.State());
}

JavaValue JavaClass::GetStaticValue(std::string_view field, std::string_view typeCode) {
    if (!handle_.Held()) throw JavaException("java.lang.IllegalStateException: the class handle was released");
    JavaBridgeState& s = *handle_.Bridge();
    JavaCallRecord record = MakeRecord(JavaCallRecord::Kind::StaticField, name_, field, {});
    return Recorded(s, std::move(record), [&](auto&& noteSignature) {
        const JavaHostClass& c = FindClass(s, name_, "java.lang.NoClassDefFoundError");
        const auto& fields = JavaBridgeAccess::Fields(c);
        // Needs the field's exact type code, or java.lang.Object for any object field except a
        // string, the same rule ResultFits applies to methods.
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
            return f.name == field && (f.typeCode == typeCode || (typeCode == kObjectCode && IsObjectCode(f.typeCode) &&
                                                                  f.typeCode != kStringCode));
        });
        if (it == fields.end()) {
            throw JavaException("java.lang.NoSuchFieldError: " + name_ + "." + std::string(field) + " of type " +
                                std::string(typeCode));
        }
        noteSignature(it->typeCode);
        // Getter and code are copied because the getter may re-register the class, which would
        // destroy the entry that it points to.
        auto getter = it->getter;
        std::string code = it->typeCode;
        return RunHost(getter, code);
    });
}

JavaValue JavaClass::InvokeStatic(std::string_view method, std::string_view resultCode, std::vector<JavaValue> args) {
    if (!handle_.Held()) throw JavaException("java.lang.IllegalStateException: the class handle was released");
    JavaBridgeState& s = *handle_.Bridge();
    JavaCallRecord record = MakeRecord(JavaCallRecord::Kind::StaticCall, name_, method, args);
    return Recorded(s, std::move(record), [&](auto&& noteSignature) {
        const JavaHostClass& c = FindClass(s, name_, "java.lang.NoClassDefFoundError");
        // Considers static methods only; an instance method of the same name and signature is not
        // found.
        const Member* m = PickMethod(c, method, true, resultCode, args);
        if (!m) {
            throw JavaException("java.lang.NoSuchMethodError: " + name_ + "." + std::string(method) +
                                DerivedSignature(args, resultCode));
        }
        noteSignature(m->signature);
        auto fn = m->staticFn;
        std::string result = m->result;
        return RunHost([&] { return fn(args); }, result);
    });
}

// The caller names the overload outright, which settles cases where argument types alone would
// pick another one.
JavaValue JavaClass::InvokeStaticWithSignature(std::string_view method, std::string_view signature,
                                               std::vector<JavaValue> args) {
    if (!handle_.Held()) throw JavaException("java.lang.IllegalStateException: the class handle was released");
    JavaBridgeState& s = *handle_.Bridge();
    JavaCallRecord record = MakeRecord(JavaCallRecord::Kind::StaticCall, name_, method, args);
    return Recorded(s, std::move(record), [&](auto&& noteSignature) {
        const JavaHostClass& c = FindClass(s, name_, "java.lang.NoClassDefFoundError");
        const Member* m = MethodWithSignature(c, method, true, signature);
        if (!m) {
            throw JavaException("java.lang.NoSuchMethodError: " + name_ + "." + std::string(method) +
                                std::string(signature));
        }
        noteSignature(m->signature);
        // The signature was matched as text, so the arguments still have to be checked before the
        // callback indexes them. An int32_t passed to "(J)V" is refused with "(I)" in the message.
        if (!ArgsFit(*m, args)) {
            throw JavaException("java.lang.IllegalArgumentException: arguments " + DerivedSignature(args, "") +
                                " do not fit " + m->signature);
        }
        auto fn = m->staticFn;
        std::string result = m->result;
        return RunHost([&] { return fn(args); }, result);
    });
}

}  // namespace engine
