#include "engine/content/detail/Builder.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

/// Holds what an object keeps loaded; released when the object goes. Not a behaviour, so no lifecycle walk
/// ever visits it.
class Binding final : public Component {
public:
    std::vector<std::pair<std::shared_ptr<const void>, bool>> held;
};

struct Scope {
    explicit Scope(size_t n) : slots(n, nullptr), nested(n) {}
    std::vector<Object*> slots;
    std::vector<std::unique_ptr<Scope>> nested;

    Object* Resolve(const RefPath& path) const {
        const Scope* s = this;
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            s = s->nested[static_cast<size_t>(path[k])].get();
            if (!s) return nullptr;
        }
        return path.empty() ? nullptr : s->slots[static_cast<size_t>(path.back())];
    }
};

struct PendingRef {
    void* address;
    const ValueDesc* value;
    const Scope* scope;
};

struct PendingListener {
    std::vector<BoundListener>* list;
    size_t index;
    const ListenerDesc* desc;
    const ValueDesc* value;
    const Scope* scope;
};

// A reference from content may name an object where the field wants one of its components, or the reverse.
bool AssignRef(const FieldType& t, void* address, Object* target) {
    if (t.SetRef(address, target)) return true;
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
        for (auto& c : so->Components()) {
            if (t.SetRef(address, c.get())) return true;
        }
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->GetSceneObject() && t.SetRef(address, c->GetSceneObject())) return true;
    }
    return false;
}

class Builder {
public:
    Builder(const std::string& file, std::vector<std::string>* errors) : file_(file), errors_(errors) {}

    void Error(const std::string& where, const std::string& message) {
        std::string text = file_ + ": " + where + ": " + message;
        Log::Error(text);
        if (errors_) errors_->push_back(std::move(text));
    }

    void ApplyValue(const ValueDesc& v, void* address, const Scope* scope) {
        const FieldType& t = *v.type;
        if (v.plain) {
            t.Copy(v.plain.get(), address);
        } else if (t.Kind() == FieldKind::ObjectRef) {
            if (v.isRef) {
                refs_.push_back({address, &v, scope});
            } else if (!t.SetRef(address, v.asset)) {
                Error(v.where, "the asset is not of the type the field holds");
            }
        } else if (v.record) {
            for (const FieldWrite& w : v.fields) {
                void* part = v.record->Upcast(address, *w.declaredOn);
                if (part) ApplyValue(w.value, w.field->address(part), scope);
            }
        } else if (t.Kind() == FieldKind::List) {
            t.Resize(address, v.items.size());
            for (size_t i = 0; i < v.items.size(); ++i) ApplyValue(v.items[i], t.At(address, i), scope);
        } else if (t.Kind() == FieldKind::Event) {
            std::vector<BoundListener>* list = &t.Listeners(address);
            list->clear();
            list->resize(v.listeners.size());
            for (size_t i = 0; i < v.listeners.size(); ++i) {
                const ListenerDesc& l = v.listeners[i];
                BoundListener& b = (*list)[i];
                b.method = l.method;
                b.argument = l.argument;
                b.dynamic = l.dynamic;
                if (l.assetTarget) b.target.Reset(l.assetTarget);
                if (!l.target.empty() || !l.argumentRef.empty()) listeners_.push_back({list, i, &l, &v, scope});
            }
        }
    }

    void ApplyFields(const std::vector<FieldWrite>& writes, Object& target, const Scope* scope,
                     const std::vector<FieldWrite>* skip = nullptr) {
        const TypeInfo* lastType = nullptr;
        void* lastPart = nullptr;
        for (const FieldWrite& w : writes) {
            if (skip && Overridden(w, *skip)) continue;
            if (w.declaredOn != lastType) {
                lastType = w.declaredOn;
                lastPart = w.declaredOn->castObject ? w.declaredOn->castObject(&target) : nullptr;
            }
            if (!lastPart) continue;
            ApplyValue(w.value, w.field->address(lastPart), scope);
        }
    }

    static bool Overridden(const FieldWrite& w, const std::vector<FieldWrite>& overrides) {
        for (const FieldWrite& o : overrides) {
            if (o.field == w.field) return true;
        }
        return false;
    }

    static const OverrideDesc* FindOverride(const std::vector<OverrideDesc>* overrides, int slot) {
        if (!overrides) return nullptr;
        for (const OverrideDesc& o : *overrides) {
            if (o.slot == slot) return &o;
        }
        return nullptr;
    }

    static void ApplyPose(Transform& t, const PoseDesc& pose) {
        if (pose.position) t.LocalPosition(*pose.position);
        if (pose.rotation) t.LocalRotation(*pose.rotation);
        if (pose.scale) t.LocalScale(*pose.scale);
    }

    // Builds an object (inactive) and its subtree; `active` gets the flag it asks for.
    SceneObject* BuildObject(const ObjectDesc& d, SceneObject* parent, Scene* scene, Scope& scope,
                             const std::vector<OverrideDesc>* overrides, const Scope* overrideScope, bool& active) {
        if (d.nested) {
            const TemplateDesc& inner = *d.nested;
            if (inner.roots.empty()) return nullptr;
            auto& innerScope = scope.nested[static_cast<size_t>(d.slot)];
            innerScope = std::make_unique<Scope>(inner.slots.size());
            SceneObject* o = BuildObject(inner.roots[0], parent, scene, *innerScope, &d.overrides, &scope, active);
            if (!o) return nullptr;
            scope.slots[static_cast<size_t>(d.slot)] = o;
            if (d.hasName) o->Name(d.name);
            if (d.hasLayer) o->Layer(d.layer);
            if (d.hasTag) o->Tag(d.tag);
            if (d.hasActive) active = d.active;
            ApplyPose(o->GetTransform(), d.pose);
            ApplyObjectOverride(*o, FindOverride(overrides, d.slot), active);
            BuildChildren(d, o, scene, scope, overrides, overrideScope);
            return o;
        }
        SceneObject* o = SceneObject::CreateDetached(d.name, scene);
        if (parent) o->SetParentRaw(parent);
        scope.slots[static_cast<size_t>(d.slot)] = o;
        if (d.layer != 0) o->Layer(d.layer);
        if (d.tag != "Untagged") o->Tag(d.tag);
        for (const ComponentDesc& cd : d.components) {
            std::unique_ptr<Object> made = cd.type->factory();
            auto* c = dynamic_cast<Component*>(made.get());
            if (!c) continue;
            o->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            scope.slots[static_cast<size_t>(cd.slot)] = c;
            const OverrideDesc* co = FindOverride(overrides, cd.slot);
            bool enabled = co && co->enabled ? *co->enabled : cd.enabled;
            if (!enabled) static_cast<Behaviour*>(c)->Enabled(false);
            ApplyFields(cd.fields, *c, &scope, co ? &co->fields : nullptr);
            if (co) ApplyFields(co->fields, *c, overrideScope);
        }
        ApplyPose(o->GetTransform(), d.pose);
        active = d.active;
        ApplyObjectOverride(*o, FindOverride(overrides, d.slot), active);
        BuildChildren(d, o, scene, scope, overrides, overrideScope);
        return o;
    }

    static void ApplyObjectOverride(SceneObject& o, const OverrideDesc* ov, bool& active) {
        if (!ov) return;
        if (ov->name) o.Name(*ov->name);
        if (ov->layer) o.Layer(*ov->layer);
        if (ov->tag) o.Tag(*ov->tag);
        if (ov->active) active = *ov->active;
        ApplyPose(o.GetTransform(), ov->pose);
    }

    void BuildChildren(const ObjectDesc& d, SceneObject* o, Scene* scene, Scope& scope,
                       const std::vector<OverrideDesc>* overrides, const Scope* overrideScope) {
        for (const ObjectDesc& child : d.children) {
            bool childActive = true;
            SceneObject* c = BuildObject(child, o, scene, scope, overrides, overrideScope, childActive);
            // The parent is inactive, so this wakes nothing yet.
            if (c && childActive) c->SetActive(true);
        }
    }

    void ResolveReferences() {
        for (const PendingRef& p : refs_) {
            Object* target = p.scope->Resolve(p.value->ref);
            if (!target) {
                Error(p.value->where, "the referenced object was not built");
            } else if (!AssignRef(*p.value->type, p.address, target)) {
                Error(p.value->where, "the referenced " + Describe(*target) + " is not of the type the field holds");
            }
        }
        for (const PendingListener& p : listeners_) {
            BoundListener& b = (*p.list)[p.index];
            if (!p.desc->target.empty()) {
                Object* target = p.scope->Resolve(p.desc->target);
                const TypeInfo* type = target ? TypeRegistry::Instance().FindFor(*target) : nullptr;
                if (!type || !type->FindMethod(p.desc->method)) {
                    Error(p.value->where, "the listener's target has no method \"" + p.desc->method + "\"");
                } else {
                    b.target.Reset(target);
                }
            }
            if (!p.desc->argumentRef.empty()) b.argument.object = p.scope->Resolve(p.desc->argumentRef);
        }
    }

    static std::string Describe(const Object& o) {
        if (auto* so = dynamic_cast<const SceneObject*>(&o)) return "object " + so->Path();
        const TypeInfo* t = TypeRegistry::Instance().FindFor(o);
        return t ? t->fullName : std::string("object");
    }

private:
    const std::string& file_;
    std::vector<std::string>* errors_;
    std::vector<PendingRef> refs_;
    std::vector<PendingListener> listeners_;
};

}  // namespace

BuiltRoots Build(const TemplateDesc& desc, Scene* scene, std::vector<std::string>* errors) {
    BuiltRoots out;
    Builder builder(desc.file, errors);
    Scope scope(desc.slots.size());
    out.roots.reserve(desc.roots.size());
    for (const ObjectDesc& root : desc.roots) {
        bool active = true;
        SceneObject* o = builder.BuildObject(root, nullptr, scene, scope, nullptr, nullptr, active);
        if (!o) continue;
        out.roots.push_back(o);
        out.active.push_back(active);
    }
    builder.ResolveReferences();
    return out;
}

void ApplyDataFields(const std::vector<FieldWrite>& writes, Object& target, const std::string& file,
                     std::vector<std::string>& errors) {
    Builder builder(file, &errors);
    builder.ApplyFields(writes, target, nullptr);
}

void BindToObject(SceneObject& owner, std::shared_ptr<const void> held, bool copies) {
    Binding* binding = nullptr;
    for (auto& c : owner.Components()) {
        if ((binding = dynamic_cast<Binding*>(c.get()))) break;
    }
    if (!binding) binding = owner.AddComponent<Binding>();
    binding->held.emplace_back(std::move(held), copies);
}

std::vector<std::shared_ptr<const void>> HeldForCopies(const SceneObject& owner) {
    std::vector<std::shared_ptr<const void>> out;
    for (auto& c : owner.Components()) {
        if (auto* b = dynamic_cast<Binding*>(c.get())) {
            for (auto& [held, copies] : b->held) {
                if (copies) out.push_back(held);
            }
        }
    }
    return out;
}

bool IsBinding(const Object& component) { return dynamic_cast<const Binding*>(&component) != nullptr; }

}  // namespace engine::detail
