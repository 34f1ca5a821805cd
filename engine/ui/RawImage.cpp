/*
 * Draws a texture as a single tinted quad over the rectangle; each setter marks only what it
 * affects, the material for the texture and the vertices for the coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

engine::Texture* RawImage::Texture() const { return _texture.Get(); }

void RawImage::Texture(engine::Texture* texture) {
    _texture.Reset(texture);
    SetMaterialDirty();
}

void RawImage::UvRect(const Rect& rect) {
    _uvRect = rect;
    SetVerticesDirty();
}

engine::Texture* RawImage::MainTexture() const {
    if (engine::Texture* t = _texture.Get()) return t;
    // With no texture set, the quad still draws as a flat fill.
    return Texture2D::WhiteTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->Rect();
    vh.AddRect(r.Min(), r.Max(), _uvRect.Min(), _uvRect.Max(), _color);
}

}  // namespace engine
