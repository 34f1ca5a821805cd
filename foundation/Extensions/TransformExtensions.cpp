#include "foundation/Extensions/TransformExtensions.h"

#include "engine/core/Layers.h"
#include "foundation/Extensions/Vector3Extensions.h"

#include <stdexcept>
#include <vector>

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

float Square(float f) { return f * f; }

}  // namespace

void TransformExtensions::SetPositionX(Transform& t, float f) {
    Vector3 p = t.Position();
    p.x = f;
    t.Position(p);
}
void TransformExtensions::SetPositionY(Transform& t, float f) {
    Vector3 p = t.Position();
    p.y = f;
    t.Position(p);
}
void TransformExtensions::SetPositionZ(Transform& t, float f) {
    Vector3 p = t.Position();
    p.z = f;
    t.Position(p);
}
void TransformExtensions::SetPosition(Transform& t, const Vector2& v) {
    Vector3 p = t.Position();
    p.x = v.x;
    p.y = v.y;
    t.Position(p);
}
void TransformExtensions::AddPositionX(Transform& t, float f) {
    Vector3 p = t.Position();
    p.x += f;
    t.Position(p);
}
void TransformExtensions::AddPositionY(Transform& t, float f) {
    Vector3 p = t.Position();
    p.y += f;
    t.Position(p);
}
void TransformExtensions::AddPositionZ(Transform& t, float f) {
    Vector3 p = t.Position();
    p.z += f;
    t.Position(p);
}
void TransformExtensions::AddPosition(Transform& t, const Vector2& v) {
    Vector3 p = t.Position();
    p.x += v.x;
    p.y += v.y;
    t.Position(p);
}

void TransformExtensions::SetLocalPositionX(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.x = f;
    t.LocalPosition(p);
}
void TransformExtensions::SetLocalPositionY(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.y = f;
    t.LocalPosition(p);
}
void TransformExtensions::SetLocalPositionZ(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.z = f;
    t.LocalPosition(p);
}
void TransformExtensions::SetLocalPosition(Transform& t, const Vector2& v) {
    Vector3 p = t.LocalPosition();
    p.x = v.x;
    p.y = v.y;
    t.LocalPosition(p);
}
void TransformExtensions::AddLocalPositionX(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.x += f;
    t.LocalPosition(p);
}
void TransformExtensions::AddLocalPositionY(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.y += f;
    t.LocalPosition(p);
}
void TransformExtensions::AddLocalPositionZ(Transform& t, float f) {
    Vector3 p = t.LocalPosition();
    p.z += f;
    t.LocalPosition(p);
}
void TransformExtensions::AddLocalPosition(Transform& t, const Vector2& v) {
    Vector3 p = t.LocalPosition();
    p.x += v.x;
    p.y += v.y;
    t.LocalPosition(p);
}

void TransformExtensions::SetEulerAnglesX(Transform& t, float f) {
    Vector3 e = t.EulerAngles();
    e.x = f;
    t.EulerAngles(e);
}
void TransformExtensions::SetEulerAnglesY(Transform& t, float f) {
    Vector3 e = t.EulerAngles();
    e.y = f;
    t.EulerAngles(e);
}
void TransformExtensions::SetEulerAnglesZ(Transform& t, float f) {
    Vector3 e = t.EulerAngles();
    e.z = f;
    t.EulerAngles(e);
}
void TransformExtensions::AddEulerAnglesX(Transform& t, float f) { SetEulerAnglesX(t, t.EulerAngles().x + f); }
void TransformExtensions::AddEulerAnglesY(Transform& t, float f) { SetEulerAnglesY(t, t.EulerAngles().y + f); }
void TransformExtensions::AddEulerAnglesZ(Transform& t, float f) { SetEulerAnglesZ(t, t.EulerAngles().z + f); }

void TransformExtensions::SetLocalEulerAnglesX(Transform& t, float f) {
    Vector3 e = t.LocalEulerAngles();
    e.x = f;
    t.LocalEulerAngles(e);
}
void TransformExtensions::SetLocalEulerAnglesY(Transform& t, float f) {
    Vector3 e = t.LocalEulerAngles();
    e.y = f;
    t.LocalEulerAngles(e);
}
void TransformExtensions::SetLocalEulerAnglesZ(Transform& t, float f) {
    Vector3 e = t.LocalEulerAngles();
    e.z = f;
    t.LocalEulerAngles(e);
}
void TransformExtensions::AddLocalEulerAnglesX(Transform& t, float f) {
    SetLocalEulerAnglesX(t, t.LocalEulerAngles().x + f);
}
void TransformExtensions::AddLocalEulerAnglesY(Transform& t, float f) {
    SetLocalEulerAnglesY(t, t.LocalEulerAngles().y + f);
}
void TransformExtensions::AddLocalEulerAnglesZ(Transform& t, float f) {
    SetLocalEulerAnglesZ(t, t.LocalEulerAngles().z + f);
}

void TransformExtensions::SetLocalScaleX(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.x = f;
    t.LocalScale(s);
}
void TransformExtensions::SetLocalScaleY(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.y = f;
    t.LocalScale(s);
}
void TransformExtensions::SetLocalScaleZ(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.z = f;
    t.LocalScale(s);
}
void TransformExtensions::SetLocalScale(Transform& t, const Vector2& v) {
    Vector3 s = t.LocalScale();
    s.x = v.x;
    s.y = v.y;
    t.LocalScale(s);
}
void TransformExtensions::SetLocalScale(Transform& t, float f) { t.LocalScale(Vector3(f, f, f)); }
void TransformExtensions::MulLocalScaleX(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.x *= f;
    t.LocalScale(s);
}
void TransformExtensions::MulLocalScaleY(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.y *= f;
    t.LocalScale(s);
}
void TransformExtensions::MulLocalScaleZ(Transform& t, float f) {
    Vector3 s = t.LocalScale();
    s.z *= f;
    t.LocalScale(s);
}
void TransformExtensions::MulLocalScale(Transform& t, const Vector2& v) {
    Vector3 s = t.LocalScale();
    s.x *= v.x;
    s.y *= v.y;
    t.LocalScale(s);
}
void TransformExtensions::AddLocalScale(Transform& t, float f) { t.LocalScale(t.LocalScale() + Vector3(f, f, f)); }

bool TransformExtensions::NearCheckX(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.Position().x - t2.Position().x) <= Square(max);
}
bool TransformExtensions::NearCheckY(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.Position().y - t2.Position().y) <= Square(max);
}
bool TransformExtensions::NearCheckZ(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.Position().z - t2.Position().z) <= Square(max);
}
bool TransformExtensions::NearCheck(const Transform& t1, const Transform& t2, float max) {
    return (t1.Position() - t2.Position()).SqrMagnitude() <= Square(max);
}
bool TransformExtensions::NearCheck(const Transform& t, const Vector3& p, float max) {
    return (t.Position() - p).SqrMagnitude() <= Square(max);
}
bool TransformExtensions::LocalNearCheckX(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.LocalPosition().x - t2.LocalPosition().x) <= Square(max);
}
bool TransformExtensions::LocalNearCheckY(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.LocalPosition().y - t2.LocalPosition().y) <= Square(max);
}
bool TransformExtensions::LocalNearCheckZ(const Transform& t1, const Transform& t2, float max) {
    return Square(t1.LocalPosition().z - t2.LocalPosition().z) <= Square(max);
}
bool TransformExtensions::LocalNearCheck(const Transform& t1, const Transform& t2, float max) {
    return (t1.LocalPosition() - t2.LocalPosition()).SqrMagnitude() <= Square(max);
}
bool TransformExtensions::LocalNearCheck(const Transform& t, const Vector3& p, float max) {
    return (t.LocalPosition() - p).SqrMagnitude() <= Square(max);
}

void TransformExtensions::AddChild(Transform& t, Transform& child) {
    child.SetParent(&t, true);
    child.LocalPosition(Vector3::Zero());
    child.LocalEulerAngles(Vector3::Zero());
    child.LocalScale(Vector3::One());
}

void TransformExtensions::AddChildKeepState(Transform& t, Transform& child) {
    const Vector3 position = child.Position();
    const Vector3 euler = child.EulerAngles();
    const Vector3 scale = child.LocalScale();
    child.SetParent(&t, true);
    child.Position(position);
    child.EulerAngles(euler);
    child.LocalScale(scale);
}

void TransformExtensions::SetParentKeepState(Transform& t, Transform& parent) { AddChildKeepState(parent, t); }

void TransformExtensions::FindAllParents(Transform& t, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) func(*p);
}

bool TransformExtensions::FindParentByName(Transform& t, std::string_view name, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) {
        if (p->GetSceneObject()->Name() == name) {
            func(*p);
            return true;
        }
    }
    return false;
}

bool TransformExtensions::FindParentByContainsName(Transform& t, std::string_view name, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) {
        if (p->GetSceneObject()->Name().find(name) != std::string::npos) {
            func(*p);
            return true;
        }
    }
    return false;
}

void TransformExtensions::FindAllChildrens(Transform& t, const TransformAction& func) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        func(child);
        FindAllChildrens(child, func);
    }
}

void TransformExtensions::AllChildrens(Transform& t, const TransformAction& func) { FindAllChildrens(t, func); }

bool TransformExtensions::FindChildByName(Transform& t, std::string_view name, const TransformAction& func) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        if (child.GetSceneObject()->Name() == name) {
            func(child);
            return true;
        }
    }
    return false;
}

bool TransformExtensions::FindChildrensByName(Transform& t, std::string_view name, const TransformAction& func) {
    Transform* hit = FindInBranches(t, [name](Transform& x) { return x.GetSceneObject()->Name() == name; });
    if (!hit) return false;
    func(*hit);
    return true;
}

Transform* TransformExtensions::FindInBranches(Transform& t, const std::function<bool(Transform&)>& matches) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (matches(*t.GetChild(i))) return t.GetChild(i);
    }
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (Transform* hit = FindInBranches(*t.GetChild(i), matches)) return hit;
    }
    return nullptr;
}

void TransformExtensions::DestroyAllChildrens(Transform& t) {
    while (t.ChildCount() > 0) {
        const int before = t.ChildCount();
        engine::DestroyImmediate(t.GetChild(0)->GetSceneObject());
        // A child that refuses to go would hold this loop for ever.
        if (t.ChildCount() >= before) {
            throw std::logic_error("DestroyAllChildrens: a child of '" + t.GetSceneObject()->Name() +
                                   "' could not be destroyed.");
        }
    }
}

void TransformExtensions::SetLayer(Transform& t, int layer) {
    if (layer < 0 || layer >= engine::Layers::kCount) {
        throw std::out_of_range("SetLayer: layer " + std::to_string(layer) + " is outside 0.." +
                                std::to_string(engine::Layers::kCount - 1) + ".");
    }
    t.GetSceneObject()->Layer(layer);
    FindAllChildrens(t, [layer](Transform& child) { child.GetSceneObject()->Layer(layer); });
}

void TransformExtensions::SetLayer(Transform& t, const std::string& layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) throw std::invalid_argument("SetLayer: no layer is named \"" + layerName + "\".");
    SetLayer(t, layer);
}

std::string TransformExtensions::GetPath(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* p = &t; p; p = p->Parent()) chain.push_back(p);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->GetSceneObject()->Name();
    }
    return path;
}

engine::Bounds TransformExtensions::TransformBounds(const Transform& t, const engine::Bounds& bounds) {
    engine::Bounds result;
    result.center = t.TransformPoint(bounds.center);
    result.extents = t.TransformPoint(bounds.center + bounds.extents) - result.center;
    return result;
}

engine::Bounds TransformExtensions::InverseTransformBounds(const Transform& t, const engine::Bounds& bounds) {
    engine::Bounds result;
    result.center = t.InverseTransformPoint(bounds.center);
    result.extents = t.InverseTransformPoint(bounds.center + bounds.extents) - result.center;
    return result;
}

float TransformExtensions::ForwardToTargetPositionXZAngle(const Transform& transform, const Transform& target) {
    return ForwardToTargetPositionXZAngle(transform, target.Position());
}

float TransformExtensions::ForwardToTargetPositionXZAngle(const Transform& transform, const Vector3& targetPosition) {
    return Vector3Extensions::ForwardToTargetPositionXZAngle(transform.Position(), transform.Forward(), targetPosition);
}
