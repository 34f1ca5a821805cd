#pragma once

// Turns descriptions into live objects: the whole tree first, then field values, then references.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/detail/Description.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct BuiltRoots {
    std::vector<SceneObject*> roots;  // inactive until the caller activates them
    std::vector<bool> active;         // the active flag each root asks for
};

/// Builds every root of the description as an inactive root object of the scene (the active scene when
/// null). Problems found while building (a reference of the wrong type) are logged and added to errors.
BuiltRoots Build(const TemplateDesc& desc, Scene* scene, std::vector<std::string>* errors = nullptr);

/// Writes a data asset's fields (no references to objects exist in one).
void ApplyDataFields(const std::vector<FieldWrite>& writes, Object& target, const std::string& file,
                     std::vector<std::string>& errors);

/// Keeps something loaded for as long as the object lives (an internal component of the object). What is
/// marked for copies is held by copies of the object too (the assets its fields point to).
void BindToObject(SceneObject& owner, std::shared_ptr<const void> held, bool copies);
/// What an object holds for its copies.
std::vector<std::shared_ptr<const void>> HeldForCopies(const SceneObject& owner);
bool IsBinding(const Object& component);

}  // namespace engine::detail
