#pragma once

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <memory>

class ShaderExtensions {
public:
    /// A material of the shader for code's own use: hidden, so it is never written to content.
    static std::unique_ptr<engine::Material> CreateHiddenMaterial(engine::Shader& shader);
};
