#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader with values for its properties, set by name or by property id.
class Material final : public Object {
public:
    /// A material with the shader of that name; the error shader (and a logged error) for an unknown name.
    explicit Material(std::string_view shaderName);
    explicit Material(Shader* shader);
    /// A copy of another material: shader, properties and queue.
    explicit Material(const Material& other);

    Shader* GetShader() const { return shader_; }
    void SetShader(Shader* shader);

    /// The shader's queue unless set.
    int RenderQueue() const;
    void RenderQueue(int queue) { renderQueue_ = queue; }

    /// "_Color".
    engine::Color GetColor() const { return GetColor(kColorId()); }
    void SetColor(const engine::Color& color) { SetColor(kColorId(), color); }
    /// "_MainTex".
    Texture* MainTexture() const { return GetTexture(kMainTexId()); }
    void MainTexture(Texture* texture) { SetTexture(kMainTexId(), texture); }
    Vector2 MainTextureScale() const;
    void MainTextureScale(const Vector2& scale);
    Vector2 MainTextureOffset() const;
    void MainTextureOffset(const Vector2& offset);

    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    engine::Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    engine::Color GetColor(int id) const;
    void SetColor(std::string_view name, const engine::Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const engine::Color& c);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v);
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, const Vector4& v);
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    void SetTexture(std::string_view name, Texture* t) { SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, Texture* texture);
    /// Also keeps the texture alive while the material holds it.
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    /// Hidden materials are made by code for its own use and never written to content.
    bool Hidden() const { return hidden_; }
    void Hidden(bool hidden) { hidden_ = hidden; }

    enum class ValueKind { Float, Vector, Texture };
    struct Property {
        int id = 0;
        ValueKind kind = ValueKind::Float;
        Vector4 value;
        Ptr<Texture> texture;
        std::shared_ptr<Texture> keepAlive;
    };
    const std::vector<Property>& Properties() const { return properties_; }
    /// Null when not set.
    const Property* Find(int id) const;

    /// Bumped on every change of shader, queue or property.
    uint64_t Version() const { return version_; }

    static int kColorId();
    static int kMainTexId();

private:
    Property& Slot(int id, ValueKind kind);

    Shader* shader_ = nullptr;
    int renderQueue_ = -1;
    bool hidden_ = false;
    uint64_t version_ = 0;
    std::vector<Property> properties_;
};

}  // namespace engine
