#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

/// Puts shaders found by name back on listed renderers and images once, then removes itself.
class ShaderResetter : public engine::Behaviour {
    ENGINE_TYPE_NAME("ShaderResetter")

public:
    struct ResetTarget {
        std::string shaderName;
        std::vector<engine::Ptr<engine::Renderer>> renderers;
        std::vector<engine::Ptr<engine::Image>> images;
    };

    void Reset();
    bool Reseted() const { return reseted; }

    void Wake() override;

    std::vector<ResetTarget> resetTargets;
    /// Kept in saved copies so that a copy made after the reset does not work again.
    bool reseted = false;
};
