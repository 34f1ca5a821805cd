#include "game/Game/Unit/ViewArea.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/Common/CommonDefine.h"

namespace Project::Game::Unit {

using engine::Quaternion;
using engine::Vector3;

namespace {

const bool kRegistered = engine::TypeBuilder<ViewArea, engine::Behaviour>("Project.Game.Unit.ViewArea")
                             .Field("_radius", &ViewArea::_radius)
                             .Field("_angle", &ViewArea::_angle)
                             .Field("_quality", &ViewArea::_quality)
                             .Done();

/// How far above the ground under it the fan is drawn: over the road, the start markers and the swing arcs.
constexpr float kAboveGround = 0.06f;
/// How far below the ground's top the fan's ends are tested against the ground's outline: inside a ground slab
/// of any useful thickness.
constexpr float kOutlineDepth = 0.001f;

}  // namespace

engine::Mesh* ViewArea::Mesh() const {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

void ViewArea::GenerateMesh(float radius, float angle, int quality) {
    _radius = radius;
    _angle = angle;
    _quality = quality;
    UpdateMesh();
}

void ViewArea::UpdateMesh() {
    // A fan needs at least one triangle; a quality below that would divide by zero.
    const int quality = std::max(_quality, 1);
    const float radius = _radius;
    engine::Transform* transform = GetTransform();
    using Project::Common::CommonDefine;
    using Project::Common::Layer;
    const auto wallMask = static_cast<uint32_t>(CommonDefine::GetLayerMask({Layer::Default}));
    const auto groundMask = static_cast<uint32_t>(CommonDefine::GetLayerMask({Layer::DrawArea}));
    const FanInputs inputs{transform->Position(),
                           transform->EulerAngles().y,
                           radius,
                           _angle,
                           quality,
                           engine::Physics::QueriesHitTriggers(),
                           engine::Physics::ChangeStamp(wallMask | groundMask)};

    engine::MeshFilter* filter = GetSceneObject()->GetOrAddComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter->SharedMesh();
    const bool untouched = mesh && mesh == shownMesh_.Get() && mesh->Version() == shownVersion_;
    if (untouched && inputs == shown_) return;

    const Vector3 center = inputs.center;
    const Quaternion yaw = Quaternion::Euler(0.0f, inputs.yaw, 0.0f);
    // The fan sees from the eye but lies on the ground under it, and ends where that ground does: what lies off
    // the floor is nothing the player can walk into. With no ground under it, it is drawn at the eye.
    const auto ground = engine::Physics::Raycast(center, Vector3::Down(), engine::Mathf::Infinity, groundMask);
    const float drop = ground ? ground->point.y + kAboveGround - center.y : 0.0f;
    const float outlineY = ground ? ground->point.y - kOutlineDepth : 0.0f;
    vertices_.clear();
    vertices_.emplace_back(0.0f, drop, 0.0f);
    for (int k = 0; k <= quality; ++k) {
        const float theta =
            (_angle / static_cast<float>(quality) * static_cast<float>(k) - _angle / 2.0f) * engine::Mathf::Deg2Rad;
        const Vector3 local(radius * std::sin(theta), 0.0f, radius * std::cos(theta));
        const Vector3 direction = yaw * local;
        float reach = radius;
        if (auto hit = engine::Physics::Raycast(center, direction, radius, wallMask)) reach = hit->distance;
        if (ground && radius > 0.0f) {
            // Back from the fan's end towards the eye, inside the ground's slab: a ray that starts on the ground
            // meets nothing, one that starts off it meets the ground's outline.
            const Vector3 end = center + direction * (reach / radius);
            const Vector3 from(end.x, outlineY, end.z);
            if (auto edge = engine::Physics::Raycast(from, -direction, reach, groundMask)) reach -= edge->distance;
        }
        const float along = radius > 0.0f ? reach / radius : 0.0f;
        vertices_.push_back(local * along + Vector3(0.0f, drop, 0.0f));
    }

    if (!mesh) {
        auto created = std::make_shared<engine::Mesh>();
        created->Name("ViewArea");
        mesh = created.get();
        filter->SharedMesh(std::move(created));
    }
    if (untouched && quality == shown_.quality) {
        // Same triangles: only the vertices and normals move.
        mesh->Vertices(vertices_);
    } else {
        triangles_.clear();
        for (int k = 1; k <= quality; ++k) {
            triangles_.push_back(0);
            triangles_.push_back(k);
            triangles_.push_back(k + 1);
        }
        mesh->Clear();
        mesh->Vertices(vertices_);
        mesh->SetTriangles(triangles_, 0);
    }
    mesh->RecalculateNormals();
    shown_ = inputs;
    shownMesh_ = mesh;
    shownVersion_ = mesh->Version();
}

}  // namespace Project::Game::Unit
