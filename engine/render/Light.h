#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional = 1 };

/// A directional light shining along its transform's +z. Lit shaders use the first enabled one.
class Light final : public Behaviour {
    ENGINE_TYPE_NAME("Engine.Light")
public:
    ~Light() override;
    void OnAttached() override;

    LightType Type() const { return _type; }
    engine::Color Color() const { return _color; }
    void Color(const engine::Color& c) { _color = c; }
    float Intensity() const { return _intensity; }
    void Intensity(float v) { _intensity = v; }

    LightType _type = LightType::Directional;
    engine::Color _color = engine::Color::White();
    float _intensity = 1.0f;

private:
    bool registered_ = false;
};

/// Scene-wide lighting values.
class RenderSettings {
public:
    static engine::Color AmbientLight();
    static void AmbientLight(const engine::Color& c);
};

}  // namespace engine
