/*
 * Checks rays, sphere checks, overlaps and sweeps against boxes, spheres, capsules and a triangle
 * mesh, and the change stamp that lets a caller keep an answer. Tests place colliders through the
 * fixture and mostly query at once without a physics step, so queries have to notice moved,
 * resized or disabled colliders by themselves. Expected distances are worked out by hand to the
 * near surface: a box of depth 1 centred at z 5 is met at 4.5 by a ray from the origin.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Layer indices, not masks: walls are bit 8 (0x100) and markers bit 9 (0x200).
constexpr int kWalls = 8;
constexpr int kMarkers = 9;

class QueryTest : public PhysicsTest {
protected:
    // The names must be known before a test body calls LayerMask::GetMask, since an unknown name
    // adds no bit to the mask.
    QueryTest() {
        Layers::SetName(kWalls, "Walls");
        Layers::SetName(kMarkers, "Markers");
    }
};

TEST_F(QueryTest, RayHitsNearestBoxOnMaskedLayerOnly) {
    // Looking down +z: a marker box in front of a wall box; the mask decides which one the ray sees.
    Box({0, 0, 5}, {1, 1, 1}, kMarkers, "Marker");
    BoxCollider* wall = Box({0, 0, 10}, {4, 4, 1}, kWalls, "Wall");
    Ray ray({0, 0, 0}, {0, 0, 1});

    auto hit = Physics::Raycast(ray, Mathf::Infinity, LayerMask::GetMask("Walls").value);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    // The wall is 1 deep around z 10, so its near face is at 9.5. The marker in front of it is
    // passed over by the mask.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-6f);
    // Without a body the hit names the collider's own transform. ChildColliderReportsItsBody
    // covers the case with one.
    EXPECT_EQ(hit->transform, wall->GetTransform());
    EXPECT_EQ(hit->rigidbody, nullptr);

    auto both = Physics::Raycast(ray, Mathf::Infinity, LayerMask::GetMask("Walls", "Markers").value);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->collider->GetSceneObject()->Name(), "Marker");
    EXPECT_NEAR(both->distance, 4.5f, 1e-5f);

    EXPECT_FALSE(Physics::Raycast(ray, Mathf::Infinity, LayerMask::GetMask("Default").value));
    // The marker's near face is at 4.5, just beyond the limit of 4.4.
    EXPECT_FALSE(Physics::Raycast(ray, 4.4f, Physics::kAllLayers)) << "max distance ends short of the marker";
}

TEST_F(QueryTest, UnlimitedRayReachesFarColliders) {
    BoxCollider* far = Box({0, 0, 40000}, {10, 10, 10});
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    // The near face is at 40000 - 5. Floats of this size are about 0.004 apart, hence the wider
    // tolerance.
    EXPECT_NEAR(hit->distance, 39995.f, 0.01f);
    // An unnormalised direction means the same ray.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 123}));
}

TEST_F(QueryTest, TriggerModeBothWaysAndGlobalDefault) {
    // The trigger stands in front of the wall, so which collider comes back tells whether the
    // query saw triggers.
    BoxCollider* trigger = Box({0, 0, 3}, {1, 1, 1});
    trigger->IsTrigger(true);
    BoxCollider* wall = Box({0, 0, 6}, {1, 1, 1});
    Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_EQ(Physics::Raycast(ray, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide)->collider, trigger);
    EXPECT_EQ(Physics::Raycast(ray, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore)->collider, wall);
    EXPECT_EQ(Physics::Raycast(ray)->collider, trigger) << "triggers are hit by default";
    // Changes what calls without an explicit mode do. A mode passed by the caller still wins, as
    // the Collide queries below show.
    Physics::QueriesHitTriggers(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, wall);
    EXPECT_EQ(Physics::Raycast(ray, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide)->collider, trigger);
    // The small sphere lies wholly inside the trigger, which spans z 2.5 to 3.5, so only the
    // trigger mode can make it miss.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide));
}

TEST_F(QueryTest, SphereCheckTouchesWallBox) {
    // A wall 1 thick whose face is at x = 0.5; a sphere of radius 0.1 above a drawn point beside it.
    Box({0, 0.5f, 0}, {1, 1, 4}, kWalls);
    uint32_t walls = LayerMask::GetMask("Walls").value;
    EXPECT_TRUE(Physics::CheckSphere({0.55f, 0.2f, 0}, 0.1f, walls));
    // The gap is 0.625 - 0.5 = 0.125, equal to the radius. These values are exact in binary, so
    // rounding cannot tip the comparison.
    EXPECT_TRUE(Physics::CheckSphere({0.625f, 0.2f, 0}, 0.125f, walls)) << "touching counts";
    // The gap of 0.11 is larger than the radius of 0.1.
    EXPECT_FALSE(Physics::CheckSphere({0.61f, 0.2f, 0}, 0.1f, walls));
    EXPECT_FALSE(Physics::CheckSphere({0.55f, 0.2f, 0}, 0.1f, LayerMask::GetMask("Markers").value));
    // Past a corner the distance is to the edge, not to either face's plane.
    EXPECT_FALSE(Physics::CheckSphere({0.58f, 0.2f, 2.08f}, 0.1f, walls));
    // Offsets of 0.05 in x and z from the edge at (0.5, 2) make a distance of about 0.071, inside
    // the radius. The 0.08 offsets above make about 0.113, outside it, though each face's plane
    // alone would be within reach.
    EXPECT_TRUE(Physics::CheckSphere({0.55f, 0.2f, 2.05f}, 0.1f, walls));
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsAreNeverSeen) {
    BoxCollider* near = Box({0, 0, 2}, {1, 1, 1});
    BoxCollider* middle = Box({0, 0, 4}, {1, 1, 1});
    BoxCollider* far = Box({0, 0, 6}, {1, 1, 1});
    Ray ray({0, 0, 0}, {0, 0, 1});

    // One box is hidden through its component and the other through its object; both ways must
    // remove it from every kind of query below.
    near->Enabled(false);
    middle->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, far);
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, far);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.2f));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, 0.2f).empty());
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}).size(), 1u);

    // An inactive parent hides its children too; coming back makes them visible again at once.
    middle->GetSceneObject()->SetActive(true);
    SceneObject* parent = SceneObject::Create("Parent");
    near->GetTransform()->SetParent(&parent->GetTransform());
    // The box is enabled again while its parent is active, so that afterwards only the parent's
    // state can hide it.
    near->Enabled(true);
    parent->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, middle);
    parent->SetActive(true);
    EXPECT_EQ(Physics::Raycast(ray)->collider, near);

    // Physics steps do not bring them back either.
    near->Enabled(false);
    Step(2);
    EXPECT_EQ(Physics::Raycast(ray)->collider, middle);
}

TEST_F(QueryTest, QueriesSeeTransformsWhereTheyAreNow) {
    BoxCollider* box = Box({0, 0, 5}, {1, 1, 1});
    Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(ray));
    // The box is half a unit wide to each side, so a shift of 3 takes it off the ray. No step runs
    // between the move and the query.
    box->GetTransform()->Position({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(ray));
    // A moved parent moves the child's collider.
    SceneObject* parent = SceneObject::Create("Parent");
    box->GetTransform()->SetParent(&parent->GetTransform());
    // The box was at x 3, so moving the parent by -3 puts it back on the ray.
    parent->GetTransform().Position({-3, 0, 0});
    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    // Rotation and scale of the transform shape the collider.
    parent->GetTransform().LocalScale({1, 1, 4});
    // The parent's scale of 4 in z moves the centre from 5 to 20 and stretches the half depth from
    // 0.5 to 2, so the face is at 18.
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 20.f - 2.f, 1e-4f);
    box->Size({1, 1, 2});
    // A local depth of 2 becomes 8 in the world, half of which lies in front of the centre at 20.
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 20.f - 4.f, 1e-4f);
    Bounds b = box->GetBounds();
    EXPECT_NEAR(b.Size().z, 8.f, 1e-4f);
    EXPECT_NEAR(b.center.z, 20.f, 1e-4f);
}

TEST_F(QueryTest, RaycastAllAndNonAllocReturnNearestFirst) {
    // Boxes are made from z 10 down to z 2, farthest first, so results in creation order would
    // fail the check below.
    for (int i = 0; i < 5; ++i) Box({0, 0, 10.f - 2.f * static_cast<float>(i)}, {1, 1, 1});
    Ray ray({0, 0, 0}, {0, 0, 1});
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);

    std::array<RaycastHit, 3> buffer;
    int n = Physics::RaycastNonAlloc(ray, buffer);
    // Five boxes are on the ray but the buffer has room for three. The nearest ones must be kept:
    // faces at 1.5, 3.5 and 5.5.
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(buffer[0].distance, 1.5f, 1e-5f);
    EXPECT_NEAR(buffer[2].distance, 5.5f, 1e-5f);
    // A limit of 2 reaches only the first face at 1.5. The count tells how many entries of the
    // buffer belong to this query.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 2.f), 1);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>()), 0);
}

TEST_F(QueryTest, PrimitiveShapesHitWhereTheirSurfacesAre) {
    Sphere({0, 0, 5}, 1.f);
    CapsuleCollider* lying = SceneObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    lying->GetTransform()->Position({10, 0, 5});
    // Direction 0 lays the capsule along x. The height of 3 includes both caps of radius 0.5, so
    // the core segment is 2 long, from x 9 to 11, and the tips are at 8.5 and 11.5.
    lying->Direction(0);
    lying->Radius(0.5f);
    lying->Height(3.f);
    struct Case {
        Vector3 origin, dir;
        float distance;
        Vector3 normal;
    };
    // The off-centre ray meets the sphere sqrt(1 - 0.6^2) = 0.8 before its centre plane. The last
    // ray passes 0.4 beyond the core's end, so it meets the cap sqrt(0.5^2 - 0.4^2) = 0.3 before z
    // 5, at 4.7, and the normal is (0.4, 0, -0.3) / 0.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 4.f, {0, 0, -1}},                  // sphere, head on
        {{0, 0.6f, 0}, {0, 0, 1}, 5.f - 0.8f, {0, 0.6f, -0.8f}},  // sphere, off centre
        {{10, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},                // capsule body
        {{7, 0, 5}, {1, 0, 0}, 1.5f, {-1, 0, 0}},                 // capsule cap
        {{11.4f, 0, 0}, {0, 0, 1}, 4.7f, {0.8f, 0, -0.6f}},       // past the core segment's end: on the cap
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(c.origin, c.dir);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.origin.x << "," << c.origin.y;
        // The length of the difference puts all three components of the normal under one
        // tolerance.
        EXPECT_NEAR(Vector3::Distance(hit->normal, c.normal), 0.f, 1e-4f) << c.origin.x << "," << c.origin.y;
    }
    // A ray that starts inside a collider does not hit it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100.f));
}

TEST_F(QueryTest, OverlapAndSphereCastFindEveryCollider) {
    BoxCollider* box = Box({0, 0, 5}, {1, 1, 1});
    SphereCollider* sphere = Sphere({3, 0, 5}, 0.5f);
    // The box's side is at x 0.5 and the sphere's at x 2.5, each 1 away from the centre at 1.5. A
    // radius of 1.05 reaches both and 0.9 reaches neither.
    auto overlapping = Physics::OverlapSphere({1.5f, 0, 5}, 1.05f);
    EXPECT_EQ(overlapping.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 5}, 0.9f).size(), 0u);

    // A sweep that grazes the box's edge and meets the sphere's side.
    auto hits = Physics::SphereCastAll({1.5f, 0, 0}, 1.2f, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    // The box is touched after about 3.84 and the sphere after 4.2, so the box comes first.
    EXPECT_EQ(hits[0].collider, box);
    // The box's near edge at x = 0.5, z = 4.5 is 1 away sideways: contact when 1.2^2 = 1 + dz^2.
    EXPECT_NEAR(hits[0].distance, 4.5f - std::sqrt(1.2f * 1.2f - 1.f), 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].collider, sphere);
    // The centres touch at 0.5 + 1.2 = 1.7 apart and are 1.5 apart sideways, which leaves
    // sqrt(1.7^2 - 1.5^2) = 0.8 along the sweep.
    EXPECT_NEAR(hits[1].distance, 5.f - std::sqrt(1.7f * 1.7f - 1.5f * 1.5f), 1e-4f);

    // Overlapping at the start: distance 0, the zero point, the normal against the sweep.
    auto start = Physics::SphereCastAll({0, 0, 5}, 0.1f, {0, 0, 1}, 10.f);
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start[0].collider, box);
    EXPECT_EQ(start[0].distance, 0.f);
    EXPECT_EQ(start[0].point, Vector3::Zero());
    EXPECT_EQ(start[0].normal, Vector3(0, 0, -1));
}

TEST_F(QueryTest, ChildColliderReportsItsBody) {
    SceneObject* unit = SceneObject::Create("Unit");
    auto* body = unit->AddComponent<Rigidbody>();
    body->IsKinematic(true);
    SceneObject* child = SceneObject::Create("Hitbox");
    child->GetTransform().SetParent(&unit->GetTransform());
    child->GetTransform().LocalPosition({0, 0, 5});
    auto* box = child->AddComponent<BoxCollider>();
    // The child has no body of its own; the one on its parent is found right after the collider is
    // added, without a step.
    EXPECT_EQ(box->AttachedRigidbody(), body);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_EQ(hit->rigidbody, body);
    // With a body, the transform is that of the body's object, while the collider field still
    // names the child's box.
    EXPECT_EQ(hit->transform, &unit->GetTransform());
    unit->GetTransform().Position({0, 0, 2});
    // The unit at z 2 plus the child's local 5, less half the box's depth, is 6.5.
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f, 1e-5f);
}

TEST_F(QueryTest, MeshColliderAnswersRaysAndSpheres) {
    // A 4 x 4 floor at y = 0 made of two triangles facing up.
    auto* mesh = SceneObject::Create("Floor")->AddComponent<MeshCollider>();
    // Vertices first, then three indices per triangle. Their order makes the cross product of the
    // first two edges, (v1 - v0) x (v2 - v0), point up, and that is the side rays can hit.
    // Swapping two indices of a triangle would turn it over.
    ASSERT_TRUE(mesh->SetMesh({{{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 3}}));
    mesh->GetTransform()->Position({0, 1, 0});
    auto hit = Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, mesh);
    // The floor was moved up to y 1, so a ray from y 5 travels 4.
    EXPECT_NEAR(hit->distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.5f, -5, 0.5f}, {0, 1, 0})) << "back faces are not hit";
    // The centre is 0.2 above the floor, within the radius of 0.25; at y 1.3 it is 0.3 above and
    // misses.
    EXPECT_TRUE(Physics::CheckSphere({1, 1.2f, 1}, 0.25f));
    EXPECT_FALSE(Physics::CheckSphere({1, 1.3f, 1}, 0.25f));
    // The centre lies in the floor's plane but 0.3 beyond its edge at x 2.
    EXPECT_FALSE(Physics::CheckSphere({2.3f, 1.f, 0}, 0.25f)) << "past the edge";
    auto sweep = Physics::SphereCastAll({0, 4, 0}, 0.5f, {0, -1, 0});
    ASSERT_EQ(sweep.size(), 1u);
    // The sphere stops with its centre one radius above the floor, at y 1.5, after falling from 4.
    EXPECT_NEAR(sweep[0].distance, 2.5f, 1e-3f);

    // Bad meshes are refused and the old one stays.
    LogCapture logs;
    // Indices 1 and 2 point past the only vertex.
    EXPECT_FALSE(mesh->SetMesh({{{0, 0, 0}}, {0, 1, 2}}));
    // Two indices do not make up a triangle.
    EXPECT_FALSE(mesh->SetMesh({{{0, 0, 0}, {1, 0, 0}}, {0, 1}}));
    EXPECT_EQ(mesh->Mesh().indices.size(), 6u);
    // The old shape must still answer queries, not just remain readable through Mesh().
    EXPECT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}));
}

TEST_F(QueryTest, BadQueriesAndSettingsAreHarmless) {
    BoxCollider* box = Box({0, 0, 5}, {1, 1, 1});
    // A zero vector has no direction to normalise, so the query reports a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.f));
    // NaN makes every ordered comparison false, so a plain check for a negative distance would let
    // it through.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, std::nanf("")));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());

    LogCapture logs;
    box->Size({1, std::nanf(""), 1});
    // The direction is an axis index, so 3 is one past the last axis.
    box->GetSceneObject()->AddComponent<CapsuleCollider>()->Direction(3);
    EXPECT_EQ(box->Size(), Vector3(1, 1, 1));
    // The refused size and the refused direction each have to leave a message.
    EXPECT_GE(logs.Entries().size(), 2u);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// A caller may keep a query's answer while the stamp of its layers stays: every change a query could see must move
// the stamp of the layers it touches, and nothing else may.
TEST_F(QueryTest, ChangeStampMovesWithWhatQueriesOfItsLayersSee) {
    const uint32_t walls = LayerMask::GetMask("Walls").value;
    const uint32_t markers = LayerMask::GetMask("Markers").value;
    // The change gets both colliders, and the two flags say which layer's stamp must differ
    // afterwards. A stamp that moves without need fails the case just as a missed change does.
    struct Case {
        const char* name;
        std::function<void(BoxCollider& wall, BoxCollider& marker)> change;
        bool wallsMove, markersMove;
    };
    const Case cases[] = {
        {"nothing", [](BoxCollider&, BoxCollider&) {}, false, false},
        {"a marker moves",
         [](BoxCollider&, BoxCollider& m) {
             m.GetTransform()->Position({3, 0, 0});
         },
         false, true},
        {"a wall moves",
         [](BoxCollider& w, BoxCollider&) {
             w.GetTransform()->Position({0, 1, 10});
         },
         true, false},
        {"a wall's parent moves",
         [](BoxCollider& w, BoxCollider&) {
             // The loop below hangs the wall under a holder object, so there is a parent to move.
             w.GetTransform()->Parent()->Position({0, 0, 1});
         },
         true, false},
        {"a wall grows",
         [](BoxCollider& w, BoxCollider&) {
             w.Size({5, 5, 1});
         },
         true, false},
        {"a wall is disabled", [](BoxCollider& w, BoxCollider&) { w.Enabled(false); }, true, false},
        {"a wall's object is deactivated", [](BoxCollider& w, BoxCollider&) { w.GetSceneObject()->SetActive(false); },
         true, false},
        {"a wall becomes a trigger", [](BoxCollider& w, BoxCollider&) { w.IsTrigger(true); }, true, false},
        {"a marker joins the walls", [](BoxCollider&, BoxCollider& m) { m.GetSceneObject()->Layer(kWalls); }, true,
         true},
        {"a wall goes", [](BoxCollider& w, BoxCollider&) { DestroyImmediate(&w); }, true, false},
        {"a wall is added",
         [this](BoxCollider&, BoxCollider&) {
             // This box is not under the holder, so the clean-up at the end of the loop leaves it
             // in the scene. As the last case it disturbs no other; put new cases before it.
             Box({0, 0, 20}, {1, 1, 1}, kWalls);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new objects, because a change may disable, move or destroy them.
        SceneObject* holder = SceneObject::Create("Holder");
        BoxCollider* wall = Box({0, 0, 10}, {4, 4, 1}, kWalls, "Wall");
        wall->GetTransform()->SetParent(&holder->GetTransform());
        BoxCollider* marker = Box({0, 0, 5}, {1, 1, 1}, kMarkers, "Marker");
        // Both stamps are read after all the setup, since placing the colliders moves them too.
        const uint64_t wallsBefore = Physics::ChangeStamp(walls);
        const uint64_t markersBefore = Physics::ChangeStamp(markers);
        c.change(*wall, *marker);
        // Only a difference is asked for; the test does not say that stamps grow.
        EXPECT_EQ(Physics::ChangeStamp(walls) != wallsBefore, c.wallsMove);
        EXPECT_EQ(Physics::ChangeStamp(markers) != markersBefore, c.markersMove);
        // Removes the wall through its holder, since the wall pointer may no longer be used after
        // the case that destroys the collider.
        DestroyImmediate(holder);
        DestroyImmediate(marker->GetSceneObject());
    }
}

}  // namespace
