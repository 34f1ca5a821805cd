/*
 * Draws a sprite as a four-vertex quad whose mesh Submit rebuilds only when the sprite pointer,
 * colour or flips differ from those it was last built from. Vertices stay in the object's own
 * space, so a moving object changes just the matrix given to the draw list. The tint is baked into
 * the vertex colours.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : mesh_(std::make_unique<engine::Mesh>()) { mesh_->Name("Sprite"); }

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Sprite(std::shared_ptr<engine::Sprite> sprite) {
    // The handle is set before the move, because moving empties the shared_ptr and get() would
    // then return null.
    _sprite.Reset(sprite.get());
    keepAlive_ = std::move(sprite);
}

Material* SpriteRenderer::DefaultMaterial() const {
    // Created on the first call and not deleted, so the pointer stays valid until the process
    // ends.
    static engine::Material* m = [] {
        auto* material = new engine::Material("Sprites/Default");
        material->Name("Sprites-Default");
        return material;
    }();
    return m;
}

Bounds SpriteRenderer::WorldBounds() const {
    engine::Sprite* s = _sprite.Get();
    if (!s) return Renderer::WorldBounds();
    return TransformBounds(s->Bounds(), GetSceneObject()->GetTransform().LocalToWorldMatrix());
}

void SpriteRenderer::Submit(detail::DrawList& list) {
    engine::Sprite* s = _sprite.Get();
    if (!s || !s->Texture()) return;
    // builtSprite_ starts null while s is not null here, so the first call builds.
    if (s != builtSprite_ || !engine::Color::Equals(_color, builtColor_) || _flipX != builtFlipX_ ||
        _flipY != builtFlipY_ || mesh_->VertexCount() == 0) {
        engine::Bounds b = s->Bounds();
        Vector3 lo = b.Min(), hi = b.Max();
        // Flipping mirrors the picture inside its rectangle.
        Vector4 uv = s->Uv();
        // Swapping texture coordinates instead of corners keeps the triangle winding unchanged.
        // With uv (0, 0, 0.5, 1) and _flipX set, u0 becomes 0.5 and u1 becomes 0.
        float u0 = _flipX ? uv.z : uv.x, u1 = _flipX ? uv.x : uv.z;
        float v0 = _flipY ? uv.w : uv.y, v1 = _flipY ? uv.y : uv.w;
        mesh_->Clear();
        mesh_->Vertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
        mesh_->Uv({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        mesh_->Colors({_color, _color, _color, _color});
        mesh_->Normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        // Clockwise as seen from -z, the side a camera looking along +z sees.
        mesh_->Triangles({0, 3, 2, 0, 2, 1});
        builtSprite_ = s;
        builtColor_ = _color;
        builtFlipX_ = _flipX;
        builtFlipY_ = _flipY;
    }
    Matrix4x4 m = GetSceneObject()->GetTransform().LocalToWorldMatrix();
    list.Add(mesh_.get(), 0, MaterialAt(0), m, m.MultiplyPoint3x4(mesh_->Bounds().center), _sortingOrder, s->Texture());
}

namespace {
const bool kRegistered = [] {
    TypeBuilder<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
        .Field("_sprite", &SpriteRenderer::_sprite)
        .Field("_color", &SpriteRenderer::_color)
        .Field("_flipX", &SpriteRenderer::_flipX)
        .Field("_flipY", &SpriteRenderer::_flipY)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine
