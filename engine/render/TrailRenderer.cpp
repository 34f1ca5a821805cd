/*
 * Records where an object has been and draws the path as a ribbon. LateUpdate removes expired
 * points and adds new ones; Submit then rebuilds the mesh on every call that has at least two
 * distinct points, because the ribbon depends on the list's view. Points are in world space, so
 * the mesh is drawn with the identity matrix.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"

namespace engine {

TrailRenderer::TrailRenderer() : mesh_(std::make_unique<engine::Mesh>()) {
    mesh_->Name("Trail");
    mesh_->MarkDynamic();
}

TrailRenderer::~TrailRenderer() = default;

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

// Points kept from before would otherwise join the old place to the new one with a long streak.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::TimeSinceStart();
    // Expiry comes before the emitting test, so a stopped trail still shrinks away.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > _time; });
    if (!_emitting) return;
    Vector3 here = GetSceneObject()->GetTransform().Position();
    // Distance is measured from the last kept point, so slow movement adds up: at 0.04 per frame
    // with a spacing of 0.1, the third frame adds a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= _minVertexDistance) {
        points_.push_back({here, now});
    }
}

Material* TrailRenderer::DefaultMaterial() const {
    static engine::Material* m = [] {
        auto* material = new engine::Material("Sprites/Default");
        material->Name("Default-Trail");
        return material;
    }();
    return m;
}

Bounds TrailRenderer::WorldBounds() const {
    Vector3 here = GetSceneObject()->GetTransform().Position();
    Bounds b(here, Vector3());
    for (auto& p : points_) b.Encapsulate(p.position);
    // The ribbon extends sideways from its points, so the box grows by the larger width.
    b.Expand(std::max(_startWidth, _endWidth));
    return b;
}

void TrailRenderer::Submit(detail::DrawList& list) {
    // Newest first: the head at the object, then the kept points back in time.
    scratch_.clear();
    Vector3 here = GetSceneObject()->GetTransform().Position();
    scratch_.push_back(here);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // A repeated position would give a segment with no direction; this occurs when LateUpdate
        // has just added a point at the object's position.
        if (!(it->position == scratch_.back())) scratch_.push_back(it->position);
    }
    if (scratch_.size() < 2) return;
    const auto& view = list.View();
    // Width is blended linearly: from 1 to 0, t = 0.25 gives 0.75.
    detail::BuildRibbon(
        *mesh_, scratch_, false, view.position, view.forward, view.orthographic, nullptr,
        [this](float t) { return _startWidth + (_endWidth - _startWidth) * t; },
        [this](float t) { return Color::LerpUnclamped(_startColor, _endColor, t); });
    list.Add(mesh_.get(), 0, MaterialAt(0), Matrix4x4::Identity(), mesh_->Bounds().center, _sortingOrder);
}

namespace {
const bool kRegistered = [] {
    TypeBuilder<TrailRenderer, Renderer>("Engine.TrailRenderer")
        .Field("_time", &TrailRenderer::_time)
        .Field("_minVertexDistance", &TrailRenderer::_minVertexDistance)
        .Field("_startWidth", &TrailRenderer::_startWidth)
        .Field("_endWidth", &TrailRenderer::_endWidth)
        .Field("_startColor", &TrailRenderer::_startColor)
        .Field("_endColor", &TrailRenderer::_endColor)
        .Field("_emitting", &TrailRenderer::_emitting)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine
