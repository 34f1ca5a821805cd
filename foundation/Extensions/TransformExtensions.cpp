/*
 * Edits, compares, reparents and walks transforms without keeping any state of its own between
 * calls. The per-axis writers go through Edit, which combines a getter and setter pair with an
 * operation, and the axis near checks read through the same pairs. Layer changes reach descendants
 * through FindAllChildrens, while the deep name search picks its target with FindInBranches and
 * calls the action only afterwards. Callbacks run synchronously during the call, so what they do
 * to the hierarchy matters to the walks that continue after them.
 */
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

/// A vector the transform reads and writes whole: the per-axis writers change parts of it.
struct VectorProperty {
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(const Vector3&);
};
// Getter and setter share one overloaded name; the member pointer types in VectorProperty select
// the right overload for each slot.
constexpr VectorProperty kPosition{&Transform::Position, &Transform::Position};
constexpr VectorProperty kLocalPosition{&Transform::LocalPosition, &Transform::LocalPosition};
constexpr VectorProperty kEulerAngles{&Transform::EulerAngles, &Transform::EulerAngles};
constexpr VectorProperty kLocalEulerAngles{&Transform::LocalEulerAngles, &Transform::LocalEulerAngles};
constexpr VectorProperty kLocalScale{&Transform::LocalScale, &Transform::LocalScale};

enum class Op { Set, Add, Mul };

// Computes the new value of one component from its old one. With part 2 and f 3, Set gives 3, Add
// gives 5 and Mul gives 6.
float Applied(float part, Op op, float f) {
    switch (op) {
        case Op::Set:
            return f;
        case Op::Add:
            return part + f;
        case Op::Mul:
            return part * f;
    }
    // Reached only by a value outside the three operations; the component then stays as it was.
    return part;
}

// axis is 0, 1 or 2 for x, y or z. The change is made on a local copy, so the transform sees a
// single write of the complete vector.
void Edit(Transform& t, const VectorProperty& property, Op op, int axis, float f) {
    Vector3 v = (t.*property.get)();
    v[axis] = Applied(v[axis], op, f);
    (t.*property.set)(v);
}

/// x and y from the 2D vector; z is kept.
void Edit(Transform& t, const VectorProperty& property, Op op, const Vector2& xy) {
    Vector3 v = (t.*property.get)();
    v.x = Applied(v.x, op, xy.x);
    v.y = Applied(v.y, op, xy.y);
    (t.*property.set)(v);
}

// Squaring the difference drops its sign, so the order of t1 and t2 does not matter. For
// coordinates 3 and 5 with max 2, 4 <= 4 holds and the result is true.
bool NearOnAxis(const Transform& t1, const Transform& t2, const VectorProperty& property, int axis, float max) {
    return Square((t1.*property.get)()[axis] - (t2.*property.get)()[axis]) <= Square(max);
}

}  // namespace

void TransformExtensions::SetPositionX(Transform& t, float f) { Edit(t, kPosition, Op::Set, 0, f); }
void TransformExtensions::SetPositionY(Transform& t, float f) { Edit(t, kPosition, Op::Set, 1, f); }
void TransformExtensions::SetPositionZ(Transform& t, float f) { Edit(t, kPosition, Op::Set, 2, f); }
void TransformExtensions::SetPosition(Transform& t, const Vector2& v) { Edit(t, kPosition, Op::Set, v); }
void TransformExtensions::AddPositionX(Transform& t, float f) { Edit(t, kPosition, Op::Add, 0, f); }
void TransformExtensions::AddPositionY(Transform& t, float f) { Edit(t, kPosition, Op::Add, 1, f); }
void TransformExtensions::AddPositionZ(Transform& t, float f) { Edit(t, kPosition, Op::Add, 2, f); }
void TransformExtensions::AddPosition(Transform& t, const Vector2& v) { Edit(t, kPosition, Op::Add, v); }

void TransformExtensions::SetLocalPositionX(Transform& t, float f) { Edit(t, kLocalPosition, Op::Set, 0, f); }
void TransformExtensions::SetLocalPositionY(Transform& t, float f) { Edit(t, kLocalPosition, Op::Set, 1, f); }
void TransformExtensions::SetLocalPositionZ(Transform& t, float f) { Edit(t, kLocalPosition, Op::Set, 2, f); }
void TransformExtensions::SetLocalPosition(Transform& t, const Vector2& v) { Edit(t, kLocalPosition, Op::Set, v); }
void TransformExtensions::AddLocalPositionX(Transform& t, float f) { Edit(t, kLocalPosition, Op::Add, 0, f); }
void TransformExtensions::AddLocalPositionY(Transform& t, float f) { Edit(t, kLocalPosition, Op::Add, 1, f); }
void TransformExtensions::AddLocalPositionZ(Transform& t, float f) { Edit(t, kLocalPosition, Op::Add, 2, f); }
void TransformExtensions::AddLocalPosition(Transform& t, const Vector2& v) { Edit(t, kLocalPosition, Op::Add, v); }

void TransformExtensions::SetEulerAnglesX(Transform& t, float f) { Edit(t, kEulerAngles, Op::Set, 0, f); }
void TransformExtensions::SetEulerAnglesY(Transform& t, float f) { Edit(t, kEulerAngles, Op::Set, 1, f); }
void TransformExtensions::SetEulerAnglesZ(Transform& t, float f) { Edit(t, kEulerAngles, Op::Set, 2, f); }
// The sum goes to the setter without wrapping: 350 plus 20 is written as 370.
void TransformExtensions::AddEulerAnglesX(Transform& t, float f) { Edit(t, kEulerAngles, Op::Add, 0, f); }
void TransformExtensions::AddEulerAnglesY(Transform& t, float f) { Edit(t, kEulerAngles, Op::Add, 1, f); }
void TransformExtensions::AddEulerAnglesZ(Transform& t, float f) { Edit(t, kEulerAngles, Op::Add, 2, f); }

void TransformExtensions::SetLocalEulerAnglesX(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Set, 0, f); }
void TransformExtensions::SetLocalEulerAnglesY(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Set, 1, f); }
void TransformExtensions::SetLocalEulerAnglesZ(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Set, 2, f); }
void TransformExtensions::AddLocalEulerAnglesX(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Add, 0, f); }
void TransformExtensions::AddLocalEulerAnglesY(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Add, 1, f); }
void TransformExtensions::AddLocalEulerAnglesZ(Transform& t, float f) { Edit(t, kLocalEulerAngles, Op::Add, 2, f); }

void TransformExtensions::SetLocalScaleX(Transform& t, float f) { Edit(t, kLocalScale, Op::Set, 0, f); }
void TransformExtensions::SetLocalScaleY(Transform& t, float f) { Edit(t, kLocalScale, Op::Set, 1, f); }
void TransformExtensions::SetLocalScaleZ(Transform& t, float f) { Edit(t, kLocalScale, Op::Set, 2, f); }
void TransformExtensions::SetLocalScale(Transform& t, const Vector2& v) { Edit(t, kLocalScale, Op::Set, v); }
// All three parts are replaced, so the old scale need not be read and Edit is bypassed.
void TransformExtensions::SetLocalScale(Transform& t, float f) { t.LocalScale(Vector3(f, f, f)); }
// Multiplies the current factor: a scale of 2 with f 1.5 becomes 3. An f of 0 loses the old value,
// and no later multiplication can bring it back.
void TransformExtensions::MulLocalScaleX(Transform& t, float f) { Edit(t, kLocalScale, Op::Mul, 0, f); }
void TransformExtensions::MulLocalScaleY(Transform& t, float f) { Edit(t, kLocalScale, Op::Mul, 1, f); }
void TransformExtensions::MulLocalScaleZ(Transform& t, float f) { Edit(t, kLocalScale, Op::Mul, 2, f); }
void TransformExtensions::MulLocalScale(Transform& t, const Vector2& v) { Edit(t, kLocalScale, Op::Mul, v); }
// Adds the same amount to each axis, so proportions change unless the scale was uniform: (1, 2, 3)
// with f 0.5 becomes (1.5, 2.5, 3.5).
void TransformExtensions::AddLocalScale(Transform& t, float f) { t.LocalScale(t.LocalScale() + Vector3(f, f, f)); }

// The axis checks ignore the other two coordinates, so objects far apart in y or z can still pass
// here.
bool TransformExtensions::NearCheckX(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kPosition, 0, max);
}
bool TransformExtensions::NearCheckY(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kPosition, 1, max);
}
bool TransformExtensions::NearCheckZ(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kPosition, 2, max);
}
bool TransformExtensions::NearCheck(const Transform& t1, const Transform& t2, float max) {
    return NearCheck(t1, t2.Position(), max);
}
// Tests the straight-line distance without a square root: an offset of (3, 4, 0) gives 25 and
// passes with max 5. An offset of (4, 4, 0) gives 32 and fails, although each axis check would
// pass it.
bool TransformExtensions::NearCheck(const Transform& t, const Vector3& p, float max) {
    return (t.Position() - p).SqrMagnitude() <= Square(max);
}
// Local positions are relative to each transform's own parent, so the local checks compare places
// in space only when both share a parent.
bool TransformExtensions::LocalNearCheckX(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kLocalPosition, 0, max);
}
bool TransformExtensions::LocalNearCheckY(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kLocalPosition, 1, max);
}
bool TransformExtensions::LocalNearCheckZ(const Transform& t1, const Transform& t2, float max) {
    return NearOnAxis(t1, t2, kLocalPosition, 2, max);
}
bool TransformExtensions::LocalNearCheck(const Transform& t1, const Transform& t2, float max) {
    return LocalNearCheck(t1, t2.LocalPosition(), max);
}
bool TransformExtensions::LocalNearCheck(const Transform& t, const Vector3& p, float max) {
    return (t.LocalPosition() - p).SqrMagnitude() <= Square(max);
}

// The local values are written after SetParent because they must be relative to the new parent.
void TransformExtensions::AddChild(Transform& t, Transform& child) {
    child.SetParent(&t, true);
    child.LocalPosition(Vector3::Zero());
    child.LocalEulerAngles(Vector3::Zero());
    child.LocalScale(Vector3::One());
}

// World position and rotation are read before the parent changes and written back afterwards. Only
// the local scale is kept, so the visible size can change: a root child of scale 1 put under a
// parent of scale 2 appears twice as large.
void TransformExtensions::AddChildKeepState(Transform& t, Transform& child) {
    const Vector3 position = child.Position();
    const Vector3 euler = child.EulerAngles();
    const Vector3 scale = child.LocalScale();
    child.SetParent(&t, true);
    child.Position(position);
    child.EulerAngles(euler);
    child.LocalScale(scale);
}

// The roles are swapped: t is the child here, while AddChildKeepState takes the parent first.
void TransformExtensions::SetParentKeepState(Transform& t, Transform& parent) { AddChildKeepState(parent, t); }

// The next parent is read after func returns, so func must not destroy the transform it receives,
// and reparenting it redirects the rest of the walk.
void TransformExtensions::FindAllParents(Transform& t, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) func(*p);
}

// Starts at the parent, so t's own name is not tested. The walk ends as soon as func returns, so
// func may reparent the match. False means that func was not called.
bool TransformExtensions::FindParentByName(Transform& t, std::string_view name, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) {
        if (p->GetSceneObject()->Name() == name) {
            func(*p);
            return true;
        }
    }
    return false;
}

// An empty name is contained in every name, so it matches the direct parent if there is one.
bool TransformExtensions::FindParentByContainsName(Transform& t, std::string_view name, const TransformAction& func) {
    for (Transform* p = t.Parent(); p; p = p->Parent()) {
        if (p->GetSceneObject()->Name().find(name) != std::string::npos) {
            func(*p);
            return true;
        }
    }
    return false;
}

// With children A and B, and A1 under A, the calls go A, A1, B.
void TransformExtensions::FindAllChildrens(Transform& t, const TransformAction& func) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        // Runs before the descent, so children that func adds to child are visited too. It must
        // leave child alive, since the recursion uses it next.
        func(child);
        FindAllChildrens(child, func);
    }
}

void TransformExtensions::AllChildrens(Transform& t, const TransformAction& func) { FindAllChildrens(t, func); }

// Looks one level down only; FindChildrensByName continues into the subtrees.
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

// The search is finished before func runs, so func can change the hierarchy without disturbing it.
bool TransformExtensions::FindChildrensByName(Transform& t, std::string_view name, const TransformAction& func) {
    Transform* hit = FindInBranches(t, [name](Transform& x) { return x.GetSceneObject()->Name() == name; });
    if (!hit) return false;
    func(*hit);
    return true;
}

// This is not a level-by-level search. If t has children A and B, and the matches are A/C/X and
// B/X, the deeper A/C/X wins because A's whole subtree is searched before B's. The component
// search in the header uses the same order.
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
    // Index 0 is taken each time because the remaining children move up as one goes. The
    // destruction has to be immediate, as the loop relies on the count falling within the same
    // pass.
    while (t.ChildCount() > 0) {
        const int before = t.ChildCount();
        engine::DestroyImmediate(t.GetChild(0)->GetSceneObject());
        // A child that refuses to go would hold this loop for ever.
        if (t.ChildCount() >= before) {
            // Children destroyed in earlier passes stay destroyed when this throws.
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
    // t gets its layer separately because FindAllChildrens leaves out its starting transform.
    t.GetSceneObject()->Layer(layer);
    FindAllChildrens(t, [layer](Transform& child) { child.GetSceneObject()->Layer(layer); });
}

void TransformExtensions::SetLayer(Transform& t, const std::string& layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    // Caught here so that the error can quote the name; a negative index passed on would be
    // reported as out of range instead.
    if (layer < 0) throw std::invalid_argument("SetLayer: no layer is named \"" + layerName + "\".");
    SetLayer(t, layer);
}

// Collects the chain from t upwards, then reads it backwards. For Hand under Arm under Body the
// chain is Hand, Arm, Body and the path is "Body/Arm/Hand"; a root gives just its name. A slash
// inside a name is not escaped.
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

// Subtracting the transformed centre cancels the translation from the extents. For an unrotated
// root at (10, 0, 0) with scale 2, centre (1, 0, 0) and extents (1, 1, 1) become centre (12, 0, 0)
// and extents (2, 2, 2), since the corner (2, 1, 1) lands on (14, 2, 2).
engine::Bounds TransformExtensions::TransformBounds(const Transform& t, const engine::Bounds& bounds) {
    engine::Bounds result;
    result.center = t.TransformPoint(bounds.center);
    result.extents = t.TransformPoint(bounds.center + bounds.extents) - result.center;
    return result;
}

// Maps the same two points the other way, so it undoes TransformBounds for the same transform, up
// to rounding, as long as no scale factor is zero.
engine::Bounds TransformExtensions::InverseTransformBounds(const Transform& t, const engine::Bounds& bounds) {
    engine::Bounds result;
    result.center = t.InverseTransformPoint(bounds.center);
    result.extents = t.InverseTransformPoint(bounds.center + bounds.extents) - result.center;
    return result;
}

float TransformExtensions::ForwardToTargetPositionXZAngle(const Transform& transform, const Transform& target) {
    return ForwardToTargetPositionXZAngle(transform, target.Position());
}

// The angle starts at transform's own forward direction and position; a target contributes only
// its position, so its rotation has no effect.
float TransformExtensions::ForwardToTargetPositionXZAngle(const Transform& transform, const Vector3& targetPosition) {
    return Vector3Extensions::ForwardToTargetPositionXZAngle(transform.Position(), transform.Forward(), targetPosition);
}
