/*
 * Draws a line as a flat ribbon that is rebuilt for each camera. Submit brings the points to world
 * space, BuildRibbon widens them into a strip turned towards the viewer, and the resulting mesh
 * joins the camera's draw list. Width and colour are blended from start to end by the distance
 * covered along the line.
 */
#include "engine/render/LineRenderer.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace detail {

// Makes two vertices per point and two triangles per segment, so 3 open points give 6 vertices and
// 12 indices. The width and color callbacks receive t from 0 at the first point to 1 at the last.
void BuildRibbon(Mesh& mesh, const std::vector<Vector3>& input, bool loop, const Vector3& cameraPosition,
                 const Vector3& cameraForward, bool orthographic, const Vector3* alignNormal,
                 const std::function<float(float)>& width, const std::function<Color(float)>& color) {
    std::vector<Vector3> pts = input;
    // The closing point is a copy with its own vertices, because t is 1 there but 0 at the start,
    // and colour, width and uv depend on it. Two points enclose nothing and stay an open line.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    const size_t n = pts.size();
    if (n < 2) {
        mesh.Clear();
        return;
    }
    std::vector<float> along(n, 0.0f);
    // Running length: points at x 0, 1 and 4 give 0, 1 and 4, hence t of 0, 0.25 and 1 below.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = along.back();

    std::vector<Vector3> verts(2 * n);
    std::vector<Color> cols(2 * n);
    std::vector<Vector2> uv(2 * n);
    std::vector<int> tris;
    tris.reserve(6 * (n - 1));
    Vector3 lastSide(1, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        // Runs from the previous point to the next, which shares the bend between both segments.
        // At an open end the missing neighbour is replaced by the point itself.
        Vector3 tangent = (i + 1 < n ? pts[i + 1] : pts[i]) - (i > 0 ? pts[i - 1] : pts[i]);
        // Both copies of the joint use the same direction, so the seam has no kink; pts[n - 2] is
        // the last point before the closing copy.
        if (loop && (i == 0 || i + 1 == n)) tangent = pts[1] - pts[n - 2];
        Vector3 facing = alignNormal ? *alignNormal : (orthographic ? -cameraForward : cameraPosition - pts[i]);
        Vector3 side = Vector3::Cross(tangent, facing).Normalized();
        // Repeated points, or a line running straight at the viewer, give no sideways direction.
        // Reusing the previous one keeps the ribbon from collapsing to zero width there.
        if (side.SqrMagnitude() == 0) side = lastSide;
        lastSide = side;
        // When all points coincide the length is 0, so t goes by index instead of dividing by it.
        const float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = width(t) * 0.5f;
        verts[2 * i] = pts[i] - side * half;
        verts[2 * i + 1] = pts[i] + side * half;
        Color c = color(t);
        cols[2 * i] = cols[2 * i + 1] = c;
        uv[2 * i] = Vector2(t, 0);
        uv[2 * i + 1] = Vector2(t, 1);
    }
    auto tri = [&](int a, int b, int c, const Vector3& towardViewer) {
        // Front faces point at the viewer, so materials that cull back faces still show the line.
        if (Vector3::Dot(Vector3::Cross(verts[b] - verts[a], verts[c] - verts[a]), towardViewer) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    };
    // Segment 1 starts at vertex 2 and yields triangles 2, 4, 3 and 3, 4, 5, before any winding
    // swap.
    for (size_t i = 0; i + 1 < n; ++i) {
        int a = static_cast<int>(2 * i);
        Vector3 facing = alignNormal ? *alignNormal : (orthographic ? -cameraForward : cameraPosition - pts[i]);
        tri(a, a + 2, a + 1, facing);
        tri(a + 1, a + 2, a + 3, facing);
    }
    mesh.Clear();
    mesh.Vertices(std::move(verts));
    mesh.Colors(std::move(cols));
    mesh.Uv(std::move(uv));
    mesh.Triangles(std::move(tris));
}

}  // namespace detail

LineRenderer::LineRenderer() : mesh_(std::make_unique<engine::Mesh>()) {
    mesh_->Name("Line");
    mesh_->MarkDynamic();
}

LineRenderer::~LineRenderer() = default;

// A negative count empties the line. Shrinking drops points from the end, and the remaining ones
// keep their values.
void LineRenderer::PositionCount(int count) {
    if (count < 0) count = 0;
    _positions.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(PositionCount()) + " positions");
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

// Out of range gives a default vector without logging, unlike SetPosition.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }

void LineRenderer::WorldPoints(std::vector<Vector3>& out) const {
    out.clear();
    if (_useWorldSpace) {
        out = _positions;
        return;
    }
    Matrix4x4 m = GetSceneObject()->GetTransform().LocalToWorldMatrix();
    for (auto& p : _positions) out.push_back(m.MultiplyPoint3x4(p));
}

// With widths 1 to 3 and a multiplier of 2, t = 0.5 gives (1 + 2 * 0.5) * 2 = 4.
float LineRenderer::WidthAt(float t) const { return (_startWidth + (_endWidth - _startWidth) * t) * _widthMultiplier; }

Color LineRenderer::ColorAt(float t) const { return Color::LerpUnclamped(_startColor, _endColor, t); }

// One material shared by all lines that use it and never deleted, so changing it affects every one
// of them.
Material* LineRenderer::DefaultMaterial() const {
    static engine::Material* m = [] {
        auto* material = new engine::Material("Sprites/Default");
        material->Name("Default-Line");
        return material;
    }();
    return m;
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<Vector3> pts;
    WorldPoints(pts);
    if (pts.empty()) return Renderer::WorldBounds();
    Bounds b(pts[0], Vector3());
    for (auto& p : pts) b.Encapsulate(p);
    // The box around the points ignores the ribbon's thickness, so it grows by the larger width,
    // whichever way the ribbon turns.
    b.Expand(std::max(_startWidth, _endWidth) * _widthMultiplier);
    return b;
}

// The mesh is refilled in place for each camera, so a list must be drawn before the next Submit
// overwrites the mesh its item refers to.
void LineRenderer::Submit(detail::DrawList& list) {
    WorldPoints(points_);
    if (points_.size() < 2) return;
    const auto& view = list.View();
    // Declared outside the branch because align points to it until BuildRibbon returns.
    Vector3 normal;
    const Vector3* align = nullptr;
    if (_alignment == LineAlignment::TransformZ) {
        normal = GetSceneObject()->GetTransform().Forward();
        align = &normal;
    }
    detail::BuildRibbon(
        *mesh_, points_, _loop, view.position, view.forward, view.orthographic, align,
        [this](float t) { return WidthAt(t); }, [this](float t) { return ColorAt(t); });
    Vector3 center = mesh_->Bounds().center;
    // The vertices are already in world space, hence the identity matrix; the object's own would
    // move them twice.
    list.Add(mesh_.get(), 0, MaterialAt(0), Matrix4x4::Identity(), center, _sortingOrder);
}

namespace {
// Registration runs as this constant is initialised. The field names are separate strings, so
// renaming a member leaves its registered name as it was.
const bool kRegistered = [] {
    RegisterEnum<LineAlignment>("Engine.LineAlignment",
                                {{"View", LineAlignment::View}, {"TransformZ", LineAlignment::TransformZ}});
    TypeBuilder<LineRenderer, Renderer>("Engine.LineRenderer")
        .Field("_positions", &LineRenderer::_positions)
        .Field("_startWidth", &LineRenderer::_startWidth)
        .Field("_endWidth", &LineRenderer::_endWidth)
        .Field("_widthMultiplier", &LineRenderer::_widthMultiplier)
        .Field("_startColor", &LineRenderer::_startColor)
        .Field("_endColor", &LineRenderer::_endColor)
        .Field("_useWorldSpace", &LineRenderer::_useWorldSpace)
        .Field("_loop", &LineRenderer::_loop)
        .Field("_alignment", &LineRenderer::_alignment)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine
