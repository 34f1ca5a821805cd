/*
 * Builds a flat ribbon along each spline of a container. GenerateAllMeshes empties the vertex and
 * index buffers, lets GenerateMesh append to them once per spline, then uploads everything to one
 * mesh and gives it to the object's mesh filter. GenerateMesh samples the spline, puts a vertex on
 * either side of each sample and joins neighbouring pairs with two triangles. The mesh is either
 * assigned from outside or created on demand and owned here.
 */
#include "game/Game/Draw/SplinePlaneMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace Project::Game::Unit {

using engine::Vector2;
using engine::Vector3;

namespace {

const bool kRegistered = engine::TypeBuilder<SplinePlaneMesh, engine::Behaviour>("Project.Game.Unit.SplinePlaneMesh")
                             .Field("_splineContainer", &SplinePlaneMesh::_splineContainer)
                             .Field("_mesh", &SplinePlaneMesh::_mesh)
                             .Field("_segmentsPerMeter", &SplinePlaneMesh::_segmentsPerMeter)
                             .Field("_textureScale", &SplinePlaneMesh::_textureScale)
                             .Field("_widths", &SplinePlaneMesh::_widths)
                             .Method("GenerateAllMeshes", &SplinePlaneMesh::GenerateAllMeshes)
                             .Done();

constexpr float kMinWidth = 0.001f;
constexpr float kMaxWidth = 10000.0f;
constexpr float kMinLength = 0.001f;
constexpr float kTangentProbe = 0.01f;

bool IsZero(const Vector3& v) { return v.SqrMagnitude() <= FLT_MIN; }

/// The point on the spline about `step` away from t (forwards or backwards), by a step along its length.
Vector3 PointNear(const engine::Spline& spline, float t, float length, float step) {
    // Dividing by the length turns a distance into a share of the spline: 0.01 on a length of 2
    // moves t by 0.005. At an end the clamp can reduce the step to nothing, which is why the
    // caller probes both ways.
    return spline.EvaluatePosition(engine::Mathf::Clamp01(t + step / length));
}

}  // namespace

SplinePlaneMesh::SplinePlaneMesh() = default;
SplinePlaneMesh::~SplinePlaneMesh() = default;

void SplinePlaneMesh::OnAttached() {
    engine::SceneObject* owner = GetSceneObject();
    for (auto* other : owner->GetComponents<SplinePlaneMesh>()) {
        if (other != this) {
            engine::Log::Error("SplinePlaneMesh '" + owner->Path() +
                               "': the object already has a ribbon mesh; the new one is removed");
            engine::Destroy(this);
            return;
        }
    }
}

engine::SplineContainer* SplinePlaneMesh::SplineContainer() {
    if (!_splineContainer) {
        if (auto* owner = GetSceneObject()) _splineContainer.Reset(owner->GetComponent<engine::SplineContainer>());
    }
    return _splineContainer.Get();
}

void SplinePlaneMesh::SplineContainer(engine::SplineContainer* container) { _splineContainer.Reset(container); }

engine::Mesh* SplinePlaneMesh::Mesh() {
    if (!_mesh) {
        // ownedMesh_ keeps a mesh created here alive, while _mesh refers to whichever mesh is in
        // use.
        ownedMesh_ = std::make_shared<engine::Mesh>();
        ownedMesh_->Name(GetSceneObject() ? GetSceneObject()->Name() + " Road" : std::string("Road"));
        ownedMesh_->MarkDynamic();
        _mesh.Reset(ownedMesh_.get());
    }
    return _mesh.Get();
}

void SplinePlaneMesh::Mesh(engine::Mesh* mesh) {
    // Assigning the mesh that is already owned must not release it, or the new reference could
    // point to a destroyed mesh.
    if (ownedMesh_ && ownedMesh_.get() != mesh) ownedMesh_.reset();
    _mesh.Reset(mesh);
}

void SplinePlaneMesh::ReleaseMesh() {
    _mesh.Reset();
    ownedMesh_.reset();
}

int SplinePlaneMesh::SegmentsPerMeter() const { return std::clamp(_segmentsPerMeter, 1, 10); }

std::vector<SplineFloatData>& SplinePlaneMesh::Widths() {
    // A default of 0 is taken as unset and overwritten with 1, so this getter can change the
    // stored data.
    for (auto& w : _widths) {
        if (w.DefaultValue() == 0.0f) w.DefaultValue(1.0f);
    }
    return _widths;
}

bool SplinePlaneMesh::HasWidth(const SplineFloatData& data) const {
    // Compares addresses, not values: a copy with the same keys does not count.
    return std::any_of(_widths.begin(), _widths.end(), [&](const SplineFloatData& w) { return &w == &data; });
}

std::span<const engine::Spline> SplinePlaneMesh::Splines() {
    engine::SplineContainer* container = SplineContainer();
    if (!container) {
        engine::Log::Error("Cannot loft road mesh because Spline reference is null");
        return {};
    }
    return container->Splines();
}

float SplinePlaneMesh::MainSplineLength() const {
    // Reads the member without the lookup; GenerateAllMeshes has already resolved it through
    // Splines().
    const engine::SplineContainer* container = _splineContainer.Get();
    return container && container->SplineCount() > 0 ? container->Splines()[0].Length() : 0.0f;
}

void SplinePlaneMesh::GenerateAllMeshes() {
    engine::Mesh* mesh = Mesh();
    mesh->Clear();
    _positions.clear();
    _normals.clear();
    _textures.clear();
    _indices.clear();

    const std::span<const engine::Spline> splines = Splines();
    // The spline's index also selects its entry in _widths.
    for (size_t k = 0; k < splines.size(); ++k) GenerateMesh(&splines[k], static_cast<int>(k));

    mesh->Vertices(_positions);
    mesh->Normals(_normals);
    mesh->SetUVs(0, _textures);
    mesh->SetTriangles(_indices, 0, true);
    mesh->UploadMeshData(false);
    if (auto* owner = GetSceneObject()) owner->GetOrAddComponent<engine::MeshFilter>()->SharedMesh(mesh);
}

float SplinePlaneMesh::HalfWidth(int widthDataIndex, float t) const {
    // The result is the distance from the centre line to each edge, so the fallback of 1 gives a
    // road 2 wide.
    if (widthDataIndex < 0 || widthDataIndex >= static_cast<int>(_widths.size())) return 1.0f;
    const SplineFloatData& data = _widths[static_cast<size_t>(widthDataIndex)];
    if (data.Count() == 0) return data.DefaultValue();
    const float w = data.Evaluate(t);
    // NaN needs its own test because std::clamp would pass it through.
    return std::isnan(w) ? kMinWidth : std::clamp(w, kMinWidth, kMaxWidth);
}

void SplinePlaneMesh::GenerateMesh(const engine::Spline* spline, int widthDataIndex) {
    if (!spline || spline->Count() < 2) return;
    Mesh()->Clear();

    const float length = spline->Length();
    // The negated comparison also rejects a NaN length. This must come before the divisions by
    // length further down.
    if (!(length > kMinLength) || !std::isfinite(length)) return;

    const int s = SegmentsPerMeter();
    // Rounding up covers the remainder: a length of 2.3 with s = 4 gives 9.2, so 10 segments, 11
    // samples and 22 vertices.
    const int n = static_cast<int>(std::ceil(length * static_cast<float>(s)));
    // Vertices of earlier splines stay in the buffers, so this spline's indices start from their
    // count.
    const int base = static_cast<int>(_positions.size());
    const size_t vertexCount = _positions.size() + 2 * static_cast<size_t>(n + 1);
    _positions.reserve(vertexCount);
    _normals.reserve(vertexCount);
    _textures.reserve(vertexCount);
    _indices.reserve(_indices.size() + 6 * static_cast<size_t>(n));

    // Dividing by the world scale keeps the width in world units under a scaled object; an axis scaled to 0
    // is left alone rather than turned into infinities.
    const Vector3 scale = GetTransform() ? GetTransform()->LossyScale() : Vector3::One();
    // The texture repeats by length: a main spline of length 6 and a texture scale of 2 let v run
    // from 0 to 3. A scale of 0 pins v to 0.
    const float vPerT = _textureScale != 0.0f ? MainSplineLength() / _textureScale : 0.0f;
    // One step is one full segment in t. For the length of 2.3 with s = 4 it is about 0.109, so
    // nine steps reach 0.978 and a shorter last segment ends at 1.
    const float step = 1.0f / (static_cast<float>(s) * length);

    float t = 0.0f;
    for (int i = 0; i <= n; ++i) {
        // Float steps may fall just short of the end; the last sample is the end itself.
        if (i == n) t = 1.0f;
        const engine::SplineSample sample = spline->Evaluate(t);
        const Vector3& p = sample.position;
        const Vector3& up = sample.up;
        Vector3 d = sample.tangent;
        // Where the tangent vanishes, the direction comes from a point just ahead, or else from
        // one just behind with the sign flipped so that it still points forward.
        if (IsZero(d)) d = engine::math::NormalizeSafe(PointNear(*spline, t, length, kTangentProbe) - p);
        if (IsZero(d)) d = -engine::math::NormalizeSafe(PointNear(*spline, t, length, -kTangentProbe) - p);
        if (IsZero(d)) d = Vector3::Forward();

        // The cross product points sideways across the road. If up and direction are parallel it
        // is zero, and both vertices fall on the centre line.
        Vector3 r = engine::math::NormalizeSafe(Vector3::Cross(up, d));
        if (scale.x != 0.0f) r.x /= scale.x;
        if (scale.y != 0.0f) r.y /= scale.y;
        if (scale.z != 0.0f) r.z /= scale.z;

        const float w = HalfWidth(widthDataIndex, t);
        // The order of the pair matters: the minus side takes the even offset from base and u = 0,
        // the plus side the odd one and u = 1, as the triangles below expect.
        _positions.push_back(p - r * w);
        _positions.push_back(p + r * w);
        _normals.push_back(up);
        _normals.push_back(up);
        const float v = t * vPerT;
        _textures.emplace_back(0.0f, v);
        _textures.emplace_back(1.0f, v);

        t = std::min(1.0f, t + step);
    }

    for (int j = 0; j < n; ++j) {
        // Sample j owns a and a + 1, the next sample a + 2 and a + 3. With base 0 and j = 1, the
        // triangles are 4, 3, 2 and 4, 5, 3; both wind the same way, so they face the same side.
        const int a = base + 2 * j;
        _indices.insert(_indices.end(), {a + 2, a + 1, a, a + 2, a + 3, a + 1});
    }
}

}  // namespace Project::Game::Unit
