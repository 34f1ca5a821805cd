#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

/// Operations on a scene object's transform: per-axis writers, near checks, parenting, hierarchy walks and
/// searches, layers, bounds and the hierarchy path. Near checks compare squared values with the squared bound,
/// inclusively, so a negative bound acts like its absolute value.
class TransformExtensions {
public:
    using TransformAction = std::function<void(engine::Transform&)>;

    // Per-axis writers: read the vector, change the named parts, write it back. A 2D vector sets x and y and keeps z.
    static void SetPositionX(engine::Transform& t, float f);
    static void SetPositionY(engine::Transform& t, float f);
    static void SetPositionZ(engine::Transform& t, float f);
    static void SetPosition(engine::Transform& t, const engine::Vector2& v);
    static void AddPositionX(engine::Transform& t, float f);
    static void AddPositionY(engine::Transform& t, float f);
    static void AddPositionZ(engine::Transform& t, float f);
    static void AddPosition(engine::Transform& t, const engine::Vector2& v);
    static void SetLocalPositionX(engine::Transform& t, float f);
    static void SetLocalPositionY(engine::Transform& t, float f);
    static void SetLocalPositionZ(engine::Transform& t, float f);
    static void SetLocalPosition(engine::Transform& t, const engine::Vector2& v);
    static void AddLocalPositionX(engine::Transform& t, float f);
    static void AddLocalPositionY(engine::Transform& t, float f);
    static void AddLocalPositionZ(engine::Transform& t, float f);
    static void AddLocalPosition(engine::Transform& t, const engine::Vector2& v);
    static void SetEulerAnglesX(engine::Transform& t, float f);
    static void SetEulerAnglesY(engine::Transform& t, float f);
    static void SetEulerAnglesZ(engine::Transform& t, float f);
    static void AddEulerAnglesX(engine::Transform& t, float f);
    static void AddEulerAnglesY(engine::Transform& t, float f);
    static void AddEulerAnglesZ(engine::Transform& t, float f);
    static void SetLocalEulerAnglesX(engine::Transform& t, float f);
    static void SetLocalEulerAnglesY(engine::Transform& t, float f);
    static void SetLocalEulerAnglesZ(engine::Transform& t, float f);
    static void AddLocalEulerAnglesX(engine::Transform& t, float f);
    static void AddLocalEulerAnglesY(engine::Transform& t, float f);
    static void AddLocalEulerAnglesZ(engine::Transform& t, float f);
    static void SetLocalScaleX(engine::Transform& t, float f);
    static void SetLocalScaleY(engine::Transform& t, float f);
    static void SetLocalScaleZ(engine::Transform& t, float f);
    static void SetLocalScale(engine::Transform& t, const engine::Vector2& v);
    /// (f, f, f).
    static void SetLocalScale(engine::Transform& t, float f);
    static void MulLocalScaleX(engine::Transform& t, float f);
    static void MulLocalScaleY(engine::Transform& t, float f);
    static void MulLocalScaleZ(engine::Transform& t, float f);
    static void MulLocalScale(engine::Transform& t, const engine::Vector2& v);
    /// + (f, f, f).
    static void AddLocalScale(engine::Transform& t, float f);

    // Near checks on world positions.
    static bool NearCheckX(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool NearCheckY(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool NearCheckZ(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool NearCheck(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool NearCheck(const engine::Transform& t, const engine::Vector3& p, float max);
    // Near checks on local positions.
    static bool LocalNearCheckX(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool LocalNearCheckY(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool LocalNearCheckZ(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool LocalNearCheck(const engine::Transform& t1, const engine::Transform& t2, float max);
    static bool LocalNearCheck(const engine::Transform& t, const engine::Vector3& p, float max);

    /// Parents child to t, then puts it at t's origin with no rotation and unit scale.
    static void AddChild(engine::Transform& t, engine::Transform& child);
    /// Parents child to t keeping its world position and rotation and its local scale.
    static void AddChildKeepState(engine::Transform& t, engine::Transform& child);
    static void SetParentKeepState(engine::Transform& t, engine::Transform& parent);

    /// func for each ancestor, from the parent up to the root.
    static void FindAllParents(engine::Transform& t, const TransformAction& func);
    /// The nearest ancestor named exactly name gets func.
    static bool FindParentByName(engine::Transform& t, std::string_view name, const TransformAction& func);
    /// The nearest ancestor whose name contains name gets func.
    static bool FindParentByContainsName(engine::Transform& t, std::string_view name, const TransformAction& func);
    /// func for every descendant in depth-first pre-order; t itself excluded.
    static void FindAllChildrens(engine::Transform& t, const TransformAction& func);
    static void AllChildrens(engine::Transform& t, const TransformAction& func);
    /// The first direct child named exactly name gets func.
    static bool FindChildByName(engine::Transform& t, std::string_view name, const TransformAction& func);
    /// Direct children first, then each child's subtree in index order by the same rule; the first match gets func.
    static bool FindChildrensByName(engine::Transform& t, std::string_view name, const TransformAction& func);
    /// Destroys the children's scene objects at once.
    static void DestroyAllChildrens(engine::Transform& t);
    /// Sets the layer of t's scene object and of all its descendants; throws std::out_of_range outside 0..31
    /// before changing anything.
    static void SetLayer(engine::Transform& t, int layer);
    /// By layer name; throws std::invalid_argument for a name no layer has, before changing anything.
    static void SetLayer(engine::Transform& t, const std::string& layerName);
    /// Names from the root down to t joined by "/".
    static std::string GetPath(const engine::Transform& t);
    /// Centre and max corner through the local-to-world point transform; extents not re-sorted, so they can come
    /// out negative under rotation or mirroring.
    static engine::Bounds TransformBounds(const engine::Transform& t, const engine::Bounds& bounds);
    static engine::Bounds InverseTransformBounds(const engine::Transform& t, const engine::Bounds& bounds);

    // Component searches: each returns true when at least one component was handed to func. An object's T is its
    // first T in component order; destroyed components are never found.
    template <class T>
    static bool FindComponent(engine::Transform& t, const std::function<void(T&)>& func);
    template <class T>
    static bool FindComponents(engine::Transform& t, const std::function<void(T&)>& func);
    template <class T>
    static bool FindChildComponent(engine::Transform& t, const std::function<void(T&)>& func);
    template <class T>
    static bool FindAllChildComponent(engine::Transform& t, const std::function<void(T&)>& func);
    /// In the order of FindChildrensByName.
    template <class T>
    static bool FindChildrensComponent(engine::Transform& t, const std::function<void(T&)>& func);
    /// Every T of every descendant in depth-first pre-order; t excluded.
    template <class T>
    static bool FindAllChildrensComponent(engine::Transform& t, const std::function<void(T&)>& func);
    template <class T>
    static bool FindParentsComponent(engine::Transform& t, const std::function<void(T&)>& func);
    template <class T>
    static bool FindAllParentsComponent(engine::Transform& t, const std::function<void(T&)>& func);

    /// Signed angle in degrees from t's forward to the target, in the XZ plane (positive: target on the right).
    static float ForwardToTargetPositionXZAngle(const engine::Transform& transform, const engine::Transform& target);
    static float ForwardToTargetPositionXZAngle(const engine::Transform& transform,
                                                const engine::Vector3& targetPosition);

private:
    /// The first match among the direct children, else the first subtree (in index order) holding one.
    static engine::Transform* FindInBranches(engine::Transform& t,
                                             const std::function<bool(engine::Transform&)>& matches);
    template <class T>
    static T* FirstOf(engine::Transform& t) {
        engine::SceneObject* object = t.GetSceneObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static bool EachOf(engine::Transform& t, const std::function<void(T&)>& func) {
        engine::SceneObject* object = t.GetSceneObject();
        if (!object) return false;
        bool found = false;
        for (T* c : object->GetComponents<T>()) {
            func(*c);
            found = true;
        }
        return found;
    }
};

template <class T>
bool TransformExtensions::FindComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    T* c = FirstOf<T>(t);
    if (!c) return false;
    func(*c);
    return true;
}

template <class T>
bool TransformExtensions::FindComponents(engine::Transform& t, const std::function<void(T&)>& func) {
    return EachOf<T>(t, func);
}

template <class T>
bool TransformExtensions::FindChildComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (T* c = FirstOf<T>(*t.GetChild(i))) {
            func(*c);
            return true;
        }
    }
    return false;
}

template <class T>
bool TransformExtensions::FindAllChildComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    bool found = false;
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (T* c = FirstOf<T>(*t.GetChild(i))) {
            func(*c);
            found = true;
        }
    }
    return found;
}

template <class T>
bool TransformExtensions::FindChildrensComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    engine::Transform* hit = FindInBranches(t, [](engine::Transform& x) { return FirstOf<T>(x) != nullptr; });
    if (!hit) return false;
    func(*FirstOf<T>(*hit));
    return true;
}

template <class T>
bool TransformExtensions::FindAllChildrensComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    bool found = false;
    FindAllChildrens(t, [&](engine::Transform& x) { found = EachOf<T>(x, func) || found; });
    return found;
}

template <class T>
bool TransformExtensions::FindParentsComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    for (engine::Transform* p = t.Parent(); p; p = p->Parent()) {
        if (T* c = FirstOf<T>(*p)) {
            func(*c);
            return true;
        }
    }
    return false;
}

template <class T>
bool TransformExtensions::FindAllParentsComponent(engine::Transform& t, const std::function<void(T&)>& func) {
    bool found = false;
    for (engine::Transform* p = t.Parent(); p; p = p->Parent()) {
        if (T* c = FirstOf<T>(*p)) {
            func(*c);
            found = true;
        }
    }
    return found;
}
