/*
 * Builds the mesh of a sprite or plain rectangle, whole or partly filled. OnPopulateMesh first
 * shrinks the rectangle if the sprite's aspect is to be kept, then emits a quad for unfilled
 * types, full amounts and linear fills. Radial fills become a fan of triangles around a centre,
 * with RayToEdge finding where each angle meets the border. The override sprite takes precedence
 * over the normal one for both texture and mesh, so the two stay in step.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

/// Where a ray from `c` at `angle` degrees leaves the rectangle.
Vector2 RayToEdge(const Rect& r, const Vector2& c, float angle) {
    // Takes the nearest border the ray is heading for. From the centre (50, 25) of a 100 x 50
    // rectangle, angle 0 gives t = 50 and the point (100, 25). The 1e-6 thresholds matter when the
    // centre lies on a border: at 90 degrees the cosine may round to a tiny negative number, and
    // dividing by it would give t = 0 and collapse the point onto the centre.
    const float dx = std::cos(angle * kDegToRad), dy = std::sin(angle * kDegToRad);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.XMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.XMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.YMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.YMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::Sprite(engine::Sprite* sprite) {
    keepSprite_.reset();
    _sprite.Reset(sprite);
    SetVerticesDirty();
}

void Image::Sprite(std::shared_ptr<engine::Sprite> sprite) {
    // Has to come before the move, which empties the parameter.
    _sprite.Reset(sprite.get());
    keepSprite_ = std::move(sprite);
    SetVerticesDirty();
}

engine::Sprite* Image::OverrideSprite() const {
    if (engine::Sprite* s = overrideSprite_.Get()) return s;
    return _sprite.Get();
}

void Image::OverrideSprite(engine::Sprite* sprite) {
    overrideSprite_.Reset(sprite);
    SetVerticesDirty();
}

void Image::FillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

Texture* Image::MainTexture() const {
    if (engine::Sprite* s = OverrideSprite(); s && s->Texture()) return s->Texture();
    return Texture2D::WhiteTexture();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->Rect();
    engine::Sprite* sprite = OverrideSprite();
    // Uses the same condition as MainTexture: without a sprite texture the white texture is drawn,
    // and its whole area is mapped.
    Vector4 uv = sprite && sprite->Texture() ? sprite->Uv() : Vector4(0, 0, 1, 1);
    if (_preserveAspect && sprite && sprite->Rect().height > 0 && r.height > 0) {
        const float spriteAspect = sprite->Rect().width / sprite->Rect().height;
        const Vector2 pivot = rt->Pivot();
        // A square sprite in a 200 x 100 rectangle gets width 100, and a pivot of 0.5 moves its
        // left side in by 50. The pivot decides how the free space is shared between the two
        // sides.
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    // Clamped again because the public field can be written without the setter.
    const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (_type != Type::Filled || fill >= 1.0f) {
        vh.AddRect(r.Min(), r.Max(), {uv.x, uv.y}, {uv.z, uv.w}, _color);
        return;
    }
    if (fill <= 0.0f) return;
    Vector2 min = r.Min(), max = r.Max();
    Vector2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture range are cut by the same fraction, so the sprite is cropped and
        // not squeezed. A width of 200 filled to 0.25 from origin 0 shows the left 50 units with
        // the first quarter of the texture.
        const float size = max[axis] - min[axis], uvSize = uvMax[axis] - uvMin[axis];
        if (_fillOrigin == 1) {
            min[axis] = max[axis] - size * fill;
            uvMin[axis] = uvMax[axis] - uvSize * fill;
        } else {
            max[axis] = min[axis] + size * fill;
            uvMax[axis] = uvMin[axis] + uvSize * fill;
        }
        vh.AddRect(min, max, uvMin, uvMax, _color);
        return;
    }
    // Radial fills: a fan from the centre (or an edge's middle, or a corner) sweeping over part of the circle.
    const int origin = ((_fillOrigin % 4) + 4) % 4;
    Vector2 centre = r.Center();
    float start = 0, span = 360;
    if (_fillMethod == FillMethod::Radial360) {
        constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = kStart[origin];
    } else if (_fillMethod == FillMethod::Radial180) {
        constexpr float kLow[] = {0, -90, 180, 90};  // bottom, left, top, right edges
        const Vector2 centres[] = {
            {r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
        centre = centres[origin];
        span = 180;
        // Clockwise fills start at the upper end of the sector and sweep down, so both directions
        // cover the same half of the circle.
        start = _fillClockwise ? kLow[origin] + span : kLow[origin];
    } else {
        constexpr float kLow[] = {0, -90, 180, 90};  // bottom-left, top-left, top-right, bottom-right corners
        const Vector2 centres[] = {
            {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        centre = centres[origin];
        span = 90;
        start = _fillClockwise ? kLow[origin] + span : kLow[origin];
    }
    // Angles grow counterclockwise. A clockwise 360 fill of 0.25 from the bottom runs from -90 to
    // -180, covering the part between bottom and left.
    const float sweep = (_fillClockwise ? -1.0f : 1.0f) * span * fill;
    const float end = start + sweep;
    std::vector<float> angles{start};
    const float lo = std::min(start, end), hi = std::max(start, end);
    const Vector2 corners[] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
    std::vector<float> inner;
    // Corners inside the sweep need vertices of their own; a triangle spanning two sides would cut
    // the corner off.
    for (const Vector2& c : corners) {
        const Vector2 d = c - centre;
        // A corner that is itself the centre has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        const float a = std::atan2(d.y, d.x) / kDegToRad;
        // atan2 stays within -180 and 180 while the sweep can leave that range, so each angle is
        // tried with whole turns added. In a square swept from -90 to -270, the corner at 135 is
        // found as -225. The margin leaves out corners that coincide with either end.
        for (int k = -2; k <= 2; ++k) {
            const float ak = a + 360.0f * static_cast<float>(k);
            if (ak > lo + 1e-4f && ak < hi - 1e-4f) inner.push_back(ak);
        }
    }
    std::sort(inner.begin(), inner.end());
    // The points must follow the sweep, because neighbours in the list form the triangles.
    if (sweep < 0) std::reverse(inner.begin(), inner.end());
    angles.insert(angles.end(), inner.begin(), inner.end());
    angles.push_back(end);
    auto uvAt = [&](const Vector2& p) {
        const float tx = r.width > 0 ? (p.x - r.x) / r.width : 0, ty = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vector2(uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty);
    };
    // Indices are relative to the vertices already in the helper. Four angles add one centre and
    // four border points, joined into three triangles.
    const int c = vh.CurrentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, _color, uvAt(centre));
    for (float a : angles) {
        const Vector2 p = RayToEdge(r, centre, a);
        vh.AddVert({p.x, p.y, 0}, _color, uvAt(p));
    }
    for (int i = 0; i + 1 < static_cast<int>(angles.size()); ++i) vh.AddTriangle(c, c + 1 + i, c + 2 + i);
}

}  // namespace engine
