#include "engine/content/Instantiate.h"

#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "engine/content/Template.h"
#include "engine/content/detail/Builder.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

Scene* SceneFor(Transform* parent) {
    return parent && parent->GetSceneObject() ? parent->GetSceneObject()->GetScene() : nullptr;
}

void Place(SceneObject& root, Transform* parent, bool worldPoseStays, const Vector3* position,
           const Quaternion* rotation) {
    root.Name(root.Name() + " (Clone)");
    Transform& t = root.GetTransform();
    if (parent) t.SetParent(parent, position ? false : worldPoseStays);
    if (position) t.SetPositionAndRotation(*position, *rotation);
}

SceneObject* FromTemplate(const Template* original, Transform* parent, bool worldPoseStays, const Vector3* position,
                          const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    const detail::TemplateDesc& desc = original->Description();
    detail::BuiltRoots built = detail::Build(desc, SceneFor(parent));
    if (built.roots.empty()) {
        Log::Error("Instantiate: template \"" + desc.address + "\" built nothing");
        return nullptr;
    }
    SceneObject* root = built.roots[0];
    // The copy keeps the assets its fields point to, whatever happens to the template's load.
    if (desc.deps && !desc.deps->empty()) detail::BindToObject(*root, desc.deps, true);
    Place(*root, parent, worldPoseStays, position, rotation);
    if (built.active[0]) root->SetActive(true);
    return root;
}

// ---- copies of live objects

class Cloner {
public:
    std::unordered_map<const Object*, Object*> map;

    SceneObject* CloneNode(const SceneObject& src, SceneObject* parent, Scene* scene) {
        SceneObject* o = SceneObject::CreateDetached(src.Name(), scene);
        if (parent) o->SetParentRaw(parent);
        map[&src] = o;
        o->Layer(src.Layer());
        o->Tag(src.Tag());
        const Transform& st = src.GetTransform();
        if (typeid(st) != typeid(Transform)) AddCopy(*o, st);
        Transform& t = o->GetTransform();
        t.LocalPosition(st.LocalPosition());
        t.LocalRotation(st.LocalRotation());
        t.LocalScale(st.LocalScale());
        map[&st] = &t;
        const auto& comps = src.Components();
        for (size_t i = 1; i < comps.size(); ++i) {
            const Component& c = *comps[i];
            if (c.IsDestroying() || detail::IsBinding(c)) continue;
            AddCopy(*o, c);
        }
        for (auto& held : detail::HeldForCopies(src)) detail::BindToObject(*o, held, true);
        for (int i = 0; i < src.ChildCount(); ++i) {
            const SceneObject& child = *src.Child(i);
            if (child.IsDestroying()) continue;
            SceneObject* copy = CloneNode(child, o, scene);
            if (child.ActiveSelf()) copy->SetActive(true);
        }
        return o;
    }

    void CopyFields() {
        const FieldType::Remap remap = [this](Object* o) { return Remap(o); };
        for (auto& p : pending_) p.type->CopyFields(*p.src, *p.dst, &remap);
    }

private:
    struct Pending {
        const Component* src;
        Component* dst;
        const TypeInfo* type;
    };

    void AddCopy(SceneObject& o, const Component& c) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(c);
        if (!type || !type->factory) {
            Log::Error("Instantiate: cannot copy the unregistered component " + std::string(typeid(c).name()) + " of " +
                       o.Path());
            return;
        }
        std::unique_ptr<Object> made = type->factory();
        auto* copy = dynamic_cast<Component*>(made.get());
        if (!copy) return;
        o.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        map[&c] = copy;
        if (auto* b = dynamic_cast<const Behaviour*>(&c); b && !b->Enabled())
            static_cast<Behaviour*>(copy)->Enabled(false);
        pending_.push_back({&c, copy, type});
    }

    Object* Remap(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }

    std::vector<Pending> pending_;
};

SceneObject* FromLive(const SceneObject* original, Transform* parent, bool worldPoseStays, const Vector3* position,
                      const Quaternion* rotation) {
    if (!original || original->IsDestroying()) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    Cloner cloner;
    SceneObject* root = cloner.CloneNode(*original, nullptr, SceneFor(parent));
    cloner.CopyFields();
    // A copy of a child that keeps its world pose starts from the child's world pose.
    if (original->Parent() && (!parent || worldPoseStays)) {
        root->GetTransform().LocalPosition(original->GetTransform().Position());
        root->GetTransform().LocalRotation(original->GetTransform().Rotation());
        root->GetTransform().LocalScale(original->GetTransform().LossyScale());
    }
    Place(*root, parent, worldPoseStays, position, rotation);
    if (original->ActiveSelf()) root->SetActive(true);
    return root;
}

}  // namespace

SceneObject* Instantiate(const Template* original, Transform* parent, bool worldPoseStays) {
    return FromTemplate(original, parent, worldPoseStays, nullptr, nullptr);
}

SceneObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromTemplate(original, parent, false, &position, &rotation);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPoseStays) {
    return FromLive(original, parent, worldPoseStays, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromLive(original, parent, false, &position, &rotation);
}

namespace detail {

Component* MatchingComponent(const Component& original, SceneObject& copy) {
    const SceneObject* owner = original.GetSceneObject();
    if (!owner) return nullptr;
    if (&original == &owner->GetTransform()) return &copy.GetTransform();
    // The same place among components of the same type: copies skip what they cannot copy.
    int ordinal = 0;
    const std::type_info& type = typeid(original);
    for (auto& c : owner->Components()) {
        if (c.get() == &original) break;
        const Component& other = *c;
        if (typeid(other) == type) ++ordinal;
    }
    for (auto& c : copy.Components()) {
        const Component& other = *c;
        if (typeid(other) == type && ordinal-- == 0) return c.get();
    }
    return nullptr;
}

}  // namespace detail
}  // namespace engine
