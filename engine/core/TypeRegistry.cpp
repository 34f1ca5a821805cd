/*
 * Keeps the runtime descriptions of types and enums, and uses them to find, copy and call members
 * by name. TypeBuilder::Done and RegisterEnum feed Add and AddEnum, which own the entries and hand
 * out pointers to them. Walks over inheritance go through TypeInfo::Base, which asks the registry
 * again at each step. A field or method is addressed from its declaring type, so a lookup is
 * followed by a cast to that type before the member is touched.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void detail::TypeNameMismatch(const std::string& registered, const char* declared) {
    // A programming error found at start-up: content would name the type one way and TypeName() another.
    std::fprintf(stderr, "type registered as \"%s\" declares its name as \"%s\"\n", registered.c_str(), declared);
    // Must not return: the header declares this [[noreturn]], and TypeBuilder's constructor would
    // otherwise go on to fill in the type.
    std::abort();
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view member) const {
    for (auto& [n, v] : members) {
        if (n == member) return v;
    }
    return std::nullopt;
}

// When several members share a value, the first one registered gives the name.
std::optional<std::string> EnumInfo::NameOf(int64_t value) const {
    for (auto& [n, v] : members) {
        if (v == value) return n;
    }
    return std::nullopt;
}

// Resolved on every call instead of being stored, so a derived type may be registered before its
// base. While the base is unregistered this gives null, and every walk ends there.
const TypeInfo* TypeInfo::Base() const { return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr; }

// Compares addresses, which works because the registry holds one TypeInfo per type; a copy of a
// TypeInfo would not match.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t == &other) return true;
    }
    return false;
}

// Searches from the derived type towards the root, so a field hides a base field of the same name.
// `declaredOn` is written only on a hit, and FieldInfo::Address expects a pointer to that type,
// not to the one searched from.
const FieldInfo* TypeInfo::FindField(std::string_view name, const TypeInfo** declaredOn) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (auto& f : t->fields) {
            if (f.name == name) {
                if (declaredOn) *declaredOn = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, const TypeInfo** declaredOn) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (auto& m : t->methods) {
            if (m.name == name) {
                if (declaredOn) *declaredOn = t;
                return &m;
            }
        }
    }
    return nullptr;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the walk round: for C deriving from B deriving from A, the
    // chain becomes A, B, C.
    for (const TypeInfo* t = this; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    for (const TypeInfo* t : chain) {
        for (auto& f : t->fields) out.emplace_back(t, &f);
    }
    return out;
}

void* TypeInfo::Upcast(void* self, const TypeInfo& base) const {
    for (const TypeInfo* t = this; t && self; t = t->Base()) {
        if (t == &base) return self;
        // A base part can lie at another address than the whole object, so each step converts the
        // pointer. The comparison comes first, so asking for the type itself returns `self`
        // unchanged.
        self = t->toBase ? t->toBase(self) : self;
    }
    return nullptr;
}

const void* TypeInfo::Upcast(const void* self, const TypeInfo& base) const {
    for (const TypeInfo* t = this; t && self; t = t->Base()) {
        if (t == &base) return self;
        self = t->constToBase ? t->constToBase(self) : self;
    }
    return nullptr;
}

// Casts both objects afresh for each field's declaring type, since the field's address is relative
// to that part. Fields of a type without object casts are skipped.
void TypeInfo::CopyFields(const Object& from, Object& to, const FieldType::Remap* remap) const {
    for (auto& [declaredOn, field] : AllFields()) {
        const void* a = declaredOn->constCastObject ? declaredOn->constCastObject(&from) : nullptr;
        void* b = declaredOn->castObject ? declaredOn->castObject(&to) : nullptr;
        if (a && b) field->type.Copy(field->Address(a), field->Address(b), remap);
    }
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registrations during static initialisation work in whatever order the
    // units run.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    for (auto& t : types_) {
        if (t->fullName == info.fullName || t->cppType == info.cppType) {
            *t = std::move(info);  // re-registration replaces (tests may register their own types twice)
            // The name maps are keyed by views into `fullName`, which the assignment has just
            // replaced, so they are rebuilt whole. The TypeInfo keeps its address, but pointers to
            // its former fields and methods do not survive.
            Index();
            return *t;
        }
    }
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    // Growing `types_` moves only the unique_ptrs, so entries already indexed stay valid.
    Index(*types_.back());
    return *types_.back();
}

void TypeRegistry::Index() {
    byType_.clear();
    byName_.clear();
    byLastPart_.clear();
    for (auto& t : types_) Index(*t);
}

void TypeRegistry::Index(const TypeInfo& t) {
    byType_.emplace(t.cppType, &t);
    byName_.emplace(t.fullName, &t);
    std::string_view full = t.fullName;
    auto dot = full.rfind('.');
    std::string_view last = dot == std::string_view::npos ? full : full.substr(dot + 1);
    auto [it, added] = byLastPart_.emplace(last, &t);
    // A second type with the same last part blanks the entry, and later ones leave it null. With
    // "a.Foo" and "b.Foo" registered, "Foo" maps to null.
    if (!added) it->second = nullptr;
}

EnumInfo& TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    for (auto& [t, e] : enums_) {
        if (t == type) {
            *e = std::move(info);
            return *e;
        }
    }
    enums_.emplace_back(type, std::make_unique<EnumInfo>(std::move(info)));
    return *enums_.back().second;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    auto it = byName_.find(fullName);
    return it == byName_.end() ? nullptr : it->second;
}

// The full name wins, so a type named just "Foo" is found even when "Foo" is ambiguous as a last
// part. Ambiguous and unknown names both give null.
const TypeInfo* TypeRegistry::FindLoose(std::string_view name) const {
    if (const TypeInfo* exact = Find(name)) return exact;
    auto it = byLastPart_.find(name);
    return it == byLastPart_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic type, so an unregistered subclass yields null, not its
// registered base.
const TypeInfo* TypeRegistry::FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    for (auto& [t, e] : enums_) {
        if (t == type) return e.get();
    }
    return nullptr;
}

bool TypeRegistry::Invoke(Object& target, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* type = FindFor(target);
    const TypeInfo* declaredOn = nullptr;
    const MethodInfo* m = type ? type->FindMethod(method, &declaredOn) : nullptr;
    if (!m) {
        Log::Error("No method '" + std::string(method) + "' on " + (type ? type->fullName : target.Name()));
        return false;
    }
    // The method may come from a base, and its wrapper casts the void pointer straight to the
    // declaring type, so the object is converted to that type first.
    void* self = declaredOn->castObject ? declaredOn->castObject(&target) : nullptr;
    if (!self) return false;
    m->invoke(self, arg);
    return true;
}

}  // namespace engine
