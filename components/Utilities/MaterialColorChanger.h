#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {
class Renderer;
}

/// Pushes three colours (driven by animation clips) to the main colour of the first three material instances
/// of its renderer, in the frame end step and only when a colour changed. A colour whose material the renderer
/// lacks is never applied.
class MaterialColorChanger : public engine::Behaviour {
    ENGINE_TYPE_NAME("MaterialColorChanger")

public:
    void Wake() override;
    void LateUpdate() override;

    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    engine::Color color3 = engine::Color::White();

private:
    void Apply(const engine::Color& color, engine::Color& prev, size_t index);

    engine::Ptr<engine::Renderer> _renderer;
    engine::Color prevColor1;
    engine::Color prevColor2;
    engine::Color prevColor3;
};
