#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

/// An officer's eye with a 90-degree fan of radius 2 looking down +z, a wall across its middle rays and another
/// off to its right.
struct Sight {
    UnitWorld world;
    engine::SceneObject* body = engine::SceneObject::Create("Body", world.scene);
    engine::SceneObject* eye = engine::SceneObject::Create("Eye", world.scene);
    ViewArea* view = eye->AddComponent<ViewArea>();
    engine::SceneObject* wall = world.AddWall(Vector3(0, 1, 1.2f), Vector3(1, 2, 0.2f));
    engine::SceneObject* side = world.AddWall(Vector3(1.5f, 1, 1.0f), Vector3(0.2f, 2, 1));

    Sight() {
        eye->GetTransform().SetParent(&body->GetTransform(), false);
        eye->GetTransform().LocalPosition(Vector3(0, 1, 0));
        view->_radius = 2.0f;
        view->_angle = 90.0f;
        view->_quality = 8;
    }

    std::vector<Vector3> Fan() const { return view->Mesh()->Vertices(); }

    /// The fan a new view with the same pose and settings draws.
    std::vector<Vector3> FreshFan() const {
        engine::SceneObject* o = engine::SceneObject::Create("Fresh", world.scene);
        o->GetTransform().SetPositionAndRotation(eye->GetTransform().Position(), eye->GetTransform().Rotation());
        auto* fresh = o->AddComponent<ViewArea>();
        fresh->_radius = view->_radius;
        fresh->_angle = view->_angle;
        fresh->_quality = view->_quality;
        fresh->UpdateMesh();
        std::vector<Vector3> fan = fresh->Mesh()->Vertices();
        EXPECT_EQ(view->Mesh()->GetTriangles(0), fresh->Mesh()->GetTriangles(0));
        EXPECT_EQ(view->Mesh()->Normals().size(), fan.size());
        engine::DestroyImmediate(o);
        return fan;
    }
};

bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Vector3::Distance(a[i], b[i]) > 1e-5f) return false;
    }
    return true;
}

TEST(ViewAreaTest, TheFanFollowsEveryChangeItDependsOn) {
    struct Case {
        const char* name;
        std::function<void(Sight&)> change;
        bool shows = true;
    };
    const Case cases[] = {
        {"the eye moves", [](Sight& s) { s.eye->GetTransform().LocalPosition(Vector3(0.3f, 1, 0)); }},
        {"the body moves", [](Sight& s) { s.body->GetTransform().Position(Vector3(0, 0, 0.4f)); }},
        {"the body turns", [](Sight& s) { s.body->GetTransform().Rotate(Vector3(0, 25, 0)); }},
        {"a shorter radius", [](Sight& s) { s.view->_radius = 1.0f; }},
        {"a wider angle", [](Sight& s) { s.view->_angle = 150.0f; }},
        {"another quality", [](Sight& s) { s.view->_quality = 5; }},
        {"a wall moves", [](Sight& s) { s.wall->GetTransform().Position(Vector3(0, 1, 1.6f)); }},
        {"a wall grows", [](Sight& s) { s.wall->GetComponent<engine::BoxCollider>()->Size(Vector3(3, 2, 0.2f)); }},
        {"a wall is disabled", [](Sight& s) { s.wall->GetComponent<engine::BoxCollider>()->Enabled(false); }},
        {"a wall's object is deactivated", [](Sight& s) { s.side->SetActive(false); }},
        {"a wall leaves the walls' layer", [](Sight& s) { s.wall->Layer(UnitWorld::UnitLayer()); }},
        {"a wall is destroyed", [](Sight& s) { engine::DestroyImmediate(s.wall); }},
        {"a wall is added", [](Sight& s) { s.world.AddWall(Vector3(-0.8f, 1, 0.6f), Vector3(0.5f, 2, 0.2f)); }},
        {"a trigger wall stops counting",
         [](Sight& s) {
             s.wall->GetComponent<engine::BoxCollider>()->IsTrigger(true);
             s.view->UpdateMesh();
             engine::Physics::QueriesHitTriggers(false);
         }},
        {"someone else writes the mesh",
         [](Sight& s) { s.view->Mesh()->Vertices(std::vector<Vector3>(s.Fan().size(), Vector3::One())); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sight s;
        s.view->UpdateMesh();
        const std::vector<Vector3> before = s.Fan();
        ASSERT_TRUE(Same(before, s.FreshFan()));
        c.change(s);
        s.view->UpdateMesh();
        EXPECT_TRUE(Same(s.Fan(), s.FreshFan()));
        if (c.shows) {
            EXPECT_FALSE(Same(s.Fan(), before)) << "the change should show in the fan";
        }
    }
}

TEST(ViewAreaTest, AFanWithNothingChangedIsKeptAndStaysTheFanItWould) {
    Sight s;
    s.view->UpdateMesh();
    const uint64_t written = s.view->Mesh()->Version();
    const std::vector<Vector3> fan = s.Fan();

    s.view->UpdateMesh();
    // Things the fan does not depend on: a unit's collider moving, a wall on another layer, other objects.
    engine::SceneObject* unit = s.world.Body("Unit", Vector3(0, 0, 1), 0.3f);
    unit->GetTransform().Position(Vector3(0.2f, 0, 0.9f));
    engine::SceneObject* other = s.world.AddWall(Vector3(0, 1, 0.5f), Vector3(2, 2, 0.2f));
    other->Layer(UnitWorld::UnitLayer());
    other->GetTransform().Position(Vector3(0, 1, 0.6f));
    s.world.Steps(3);
    s.view->UpdateMesh();

    EXPECT_EQ(s.view->Mesh()->Version(), written) << "the fan was rebuilt";
    EXPECT_TRUE(Same(s.Fan(), fan));
    EXPECT_TRUE(Same(s.Fan(), s.FreshFan()));
}

}  // namespace
}  // namespace unit_test
