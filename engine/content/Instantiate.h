#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Template;
class Transform;

// Instantiation builds the whole tree (inactive), applies every field, points references inside the copy
// at the copy, then wakes the tree top-down. The copy's root is named "<name> (Clone)" and goes into the
// parent's scene, or the active scene when there is no parent. Null in, null out (with a logged error).

/// worldPoseStays: the root keeps the template's pose as its world pose; otherwise as its local pose.
SceneObject* Instantiate(const Template* original, Transform* parent = nullptr, bool worldPoseStays = false);
/// At a world position and rotation, under the parent when one is given.
SceneObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

/// A copy of a live object: registered field values are copied (deep), and references into the copied tree
/// are pointed at the copy.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool worldPoseStays = false);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

/// A copy of the component's object; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPoseStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent = nullptr);

namespace detail {
/// The copy's component at the same place as the original's.
Component* MatchingComponent(const Component& original, SceneObject& copy);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent, bool worldPoseStays) {
    SceneObject* copy = Instantiate(original ? original->GetSceneObject() : nullptr, parent, worldPoseStays);
    return copy ? dynamic_cast<T*>(detail::MatchingComponent(*original, *copy)) : nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent) {
    SceneObject* copy = Instantiate(original ? original->GetSceneObject() : nullptr, position, rotation, parent);
    return copy ? dynamic_cast<T*>(detail::MatchingComponent(*original, *copy)) : nullptr;
}

}  // namespace engine
