/*
 * Keeps a shader together with a flat list of property values keyed by integer id, searched
 * linearly. The setters that take an id reach the list through Slot, which finds or appends an
 * entry and bumps the version, while the getters go through Find and fall back to a default for an
 * id not set. Main-texture scale and offset share one vector property, so setting either first
 * reads the other back.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

Shader* ErrorShader() { return Shader::Find("Hidden/InternalError"); }

}  // namespace

// The id is looked up on the first call and then reused, so the shorthand accessors skip the name
// lookup.
int Material::kColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::kMainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material(std::string_view shaderName) : Object(std::string(shaderName)) {
    shader_ = Shader::Find(shaderName);
    if (!shader_) {
        Log::Error("Material: no shader named '" + std::string(shaderName) + "'");
        shader_ = ErrorShader();
    }
}

// A null shader falls back to the error shader here without a log line, unlike SetShader, which
// refuses null and keeps the current one.
Material::Material(Shader* shader) : Object(shader ? shader->Name() : std::string("Material")) {
    shader_ = shader ? shader : ErrorShader();
}

// The version is not copied and starts again at 0. Copied keepAlive pointers make both materials
// owners of the same textures.
Material::Material(const Material& other) : Object(other.Name()) {
    shader_ = other.shader_;
    renderQueue_ = other.renderQueue_;
    hidden_ = other.hidden_;
    properties_ = other.properties_;
}

void Material::SetShader(Shader* shader) {
    if (!shader) {
        Log::Error("Material '" + Name() + "': a shader cannot be null");
        return;
    }
    shader_ = shader;
    ++version_;
}

int Material::RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }

const Material::Property* Material::Find(int id) const {
    for (auto& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The returned reference lasts only until the next append to properties_, so callers write through
// it at once. A found entry gets just a new kind; its other fields stay until the caller
// overwrites them.
Material::Property& Material::Slot(int id, ValueKind kind) {
    ++version_;
    for (auto& p : properties_) {
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    }
    Property p;
    p.id = id;
    p.kind = kind;
    properties_.push_back(std::move(p));
    return properties_.back();
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    if (!p) return Color::White();
    return Color::FromVector4(p->value);
}

void Material::SetColor(int id, const engine::Color& c) { Slot(id, ValueKind::Vector).value = c.ToVector4(); }

// Reads x whatever the stored kind: an id set to the vector (2, 3, 4, 5) gives 2.
float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p ? p->value.x : 0.0f;
}

void Material::SetFloat(int id, float v) { Slot(id, ValueKind::Float).value = Vector4(v, 0, 0, 0); }

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p ? p->value : Vector4();
}

void Material::SetVector(int id, const Vector4& v) { Slot(id, ValueKind::Vector).value = v; }

Texture* Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p ? p->texture.Get() : nullptr;
}

void Material::SetTexture(int id, Texture* texture) {
    auto& slot = Slot(id, ValueKind::Texture);
    slot.texture.Reset(texture);
    // Setting the texture already owned keeps that ownership; a different one, or null, lets the
    // old owner go.
    if (slot.keepAlive.get() != texture) slot.keepAlive.reset();
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    auto& slot = Slot(id, ValueKind::Texture);
    // The raw pointer is taken before the move below empties the argument.
    slot.texture.Reset(texture.get());
    slot.keepAlive = std::move(texture);
}

namespace {
int StId() {
    static const int id = Shader::PropertyToID("_MainTex_ST");
    return id;
}
}  // namespace

Vector2 Material::MainTextureScale() const {
    const Property* p = Find(StId());
    return p ? Vector2(p->value.x, p->value.y) : Vector2(1, 1);
}

// Scale sits in xy and offset in zw. On a fresh material, scale (2, 2) stores (2, 2, 0, 0); a
// later offset (0.5, 0) stores (2, 2, 0.5, 0).
void Material::MainTextureScale(const Vector2& scale) {
    Vector2 offset = MainTextureOffset();
    SetVector(StId(), Vector4(scale.x, scale.y, offset.x, offset.y));
}

Vector2 Material::MainTextureOffset() const {
    const Property* p = Find(StId());
    return p ? Vector2(p->value.z, p->value.w) : Vector2(0, 0);
}

void Material::MainTextureOffset(const Vector2& offset) {
    Vector2 scale = MainTextureScale();
    SetVector(StId(), Vector4(scale.x, scale.y, offset.x, offset.y));
}

}  // namespace engine
