/*
 * Draws text in the world by laying it out in glyph pixels and scaling the quads to local units in
 * a mesh it owns. Submit and VisibleGlyphCount both call Rebuild, which does nothing while the
 * cached layout inputs match. The mesh has one submesh for each run of glyphs on the same font
 * page, and Submit adds one draw per submesh with that page as its texture.
 */
#include "engine/ui/WorldText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/TextLayout.h"

namespace engine {

WorldText::WorldText() : layout_(std::make_unique<detail::TextLayoutCache>()), mesh_(std::make_unique<Mesh>()) {
    mesh_->Name("World Text");
    mesh_->MarkDynamic();
}

WorldText::~WorldText() = default;

engine::Font* WorldText::Font() const {
    if (engine::Font* f = _font.Get()) return f;
    return Font::Default();
}

void WorldText::Font(engine::Font* font) { _font.Reset(font); }

engine::Material* WorldText::DefaultMaterial() const { return Graphic::DefaultMaterial(); }

void WorldText::Rebuild() {
    detail::TextSettings s;
    s.font = Font();
    s.color = _color;
    s.fontSize = _fontSize;
    s.alignment = _alignment;
    s.richText = _richText;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const float unit = _characterSize > 0 ? _characterSize : 0.1f;
    // The box is given in local units and the layout wants glyph pixels: 20 by 5 at 0.1 units per
    // pixel becomes 200 by 50.
    const Vector2 box = _size / unit;
    // Centred on the object's origin, as the box in WorldBounds is.
    const Rect rect(-box.x / 2, -box.y / 2, box.x, box.y);
    if (layout_->Matches(_text, s, rect)) return;
    layout_->text = _text;
    layout_->settings = s;
    layout_->rect = rect;
    layout_->valid = true;
    layout_->result = detail::LayoutText(_text, s, rect);
    if (s.font) s.font->ApplyPages();

    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<std::vector<int>> subMeshes;
    // Refilled in step with subMeshes: pages_[i] must stay the texture of submesh i, which Submit
    // relies on.
    pages_.clear();
    for (const auto& g : layout_->result.glyphs) {
        // Only the previous page is compared, so a page that comes back later gets another submesh
        // and glyph order is kept.
        if (pages_.empty() || pages_.back() != g.page) {
            pages_.push_back(g.page);
            subMeshes.emplace_back();
        }
        const int first = static_cast<int>(positions.size());
        positions.insert(positions.end(), {{g.x0 * unit, g.y0 * unit, 0},
                                           {g.x0 * unit, g.y1 * unit, 0},
                                           {g.x1 * unit, g.y1 * unit, 0},
                                           {g.x1 * unit, g.y0 * unit, 0}});
        uvs.insert(uvs.end(), {{g.uv.x, g.uv.y}, {g.uv.x, g.uv.w}, {g.uv.z, g.uv.w}, {g.uv.z, g.uv.y}});
        colors.insert(colors.end(), 4, g.color);
        subMeshes.back().insert(subMeshes.back().end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    mesh_->Clear();
    mesh_->Vertices(std::move(positions));
    mesh_->Uv(std::move(uvs));
    mesh_->Colors(std::move(colors));
    mesh_->SubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i) mesh_->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
}

int WorldText::VisibleGlyphCount() {
    Rebuild();
    return static_cast<int>(layout_->result.glyphs.size());
}

engine::Bounds WorldText::WorldBounds() const {
    const Transform& t = GetSceneObject()->GetTransform();
    return TransformBounds(engine::Bounds(Vector3::Zero(), Vector3(_size.x, _size.y, 0)), t.LocalToWorldMatrix());
}

void WorldText::Submit(detail::DrawList& list) {
    Rebuild();
    // No visible glyph means no submesh to draw.
    if (pages_.empty()) return;
    const Transform& t = GetSceneObject()->GetTransform();
    Quaternion rotation = t.Rotation();
    // Copies the camera's whole rotation, so the label lies parallel to the view plane wherever it
    // stands on screen. The mesh is unaffected; only the matrix for this draw list changes.
    if (_faceCamera && list.View().camera) rotation = list.View().camera->GetSceneObject()->GetTransform().Rotation();
    const Matrix4x4 m = Matrix4x4::TRS(t.Position(), rotation, t.LossyScale());
    engine::Material* material = MaterialAt(0);
    if (!material) material = DefaultMaterial();
    for (size_t i = 0; i < pages_.size(); ++i) {
        list.Add(mesh_.get(), static_cast<int>(i), material, m, t.Position(), SortingOrder(), pages_[i]);
    }
}

}  // namespace engine
