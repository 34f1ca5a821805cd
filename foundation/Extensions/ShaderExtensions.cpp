#include "foundation/Extensions/ShaderExtensions.h"

// Hides the material before handing its sole ownership to the caller.
std::unique_ptr<engine::Material> ShaderExtensions::CreateHiddenMaterial(engine::Shader& shader) {
    auto material = std::make_unique<engine::Material>(&shader);
    material->Hidden(true);
    return material;
}
