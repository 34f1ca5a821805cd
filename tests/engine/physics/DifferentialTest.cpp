#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ReferenceQueries.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// The exact tests of our own are checked against Bullet's general narrow phase on random worlds.
class DifferentialTest : public PhysicsTest {
protected:
    std::mt19937 rng{12345};

    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector3 Point(float extent) { return {U(-extent, extent), U(-extent, extent), U(-extent, extent)}; }
    Quaternion AnyRotation() { return Quaternion::Euler(U(-180, 180), U(-180, 180), U(-180, 180)); }

    SceneObject* Place(const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPositionAndRotation(Point(20), AnyRotation());
        o->Layer(static_cast<int>(rng() % 4) * 8);
        return o;
    }

    void AddShape(SceneObject* o, int kind) {
        if (kind == 0) {
            o->AddComponent<BoxCollider>()->Size({U(0.2f, 4), U(0.2f, 4), U(0.2f, 4)});
        } else if (kind == 1) {
            auto* s = o->AddComponent<SphereCollider>();
            s->Radius(U(0.2f, 2));
            s->Center(Point(0.5f));
        } else {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->Radius(U(0.2f, 1));
            c->Height(U(0.3f, 4));
            c->Direction(static_cast<int>(rng() % 3));
            c->Center(Point(0.5f));
        }
    }

    /// Static shapes of every kind, some of them triggers or scaled, and bodies carrying one or two colliders.
    void BuildWorld(int statics, int bodies) {
        for (int i = 0; i < statics; ++i) {
            SceneObject* o = Place("S" + std::to_string(i));
            if (rng() % 5 == 0) o->GetTransform().LocalScale({U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)});
            AddShape(o, static_cast<int>(rng() % 3));
            if (rng() % 6 == 0) o->GetComponent<Collider>()->IsTrigger(true);
        }
        for (int i = 0; i < bodies; ++i) {
            SceneObject* o = Place("B" + std::to_string(i));
            auto* body = o->AddComponent<Rigidbody>();
            body->IsKinematic(rng() % 2 == 0);
            body->UseGravity(false);
            AddShape(o, static_cast<int>(rng() % 3));
            if (rng() % 3 == 0) {
                SceneObject* child = SceneObject::Create("B" + std::to_string(i) + "c");
                child->GetTransform().SetParent(&o->GetTransform(), false);
                child->GetTransform().LocalPosition(Point(2));
                child->GetTransform().LocalRotation(AnyRotation());
                child->Layer(o->Layer());
                AddShape(child, static_cast<int>(rng() % 3));
            }
        }
    }

    bool InsideAny(const Vector3& p) {
        return Physics::CheckSphere(p, 0, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    }

    /// True when some collider's surface lies within eps of the sphere's, where the two answers may differ.
    bool Borderline(const Vector3& c, float r, float eps) {
        for (Collider* col : FindObjectsOfType<Collider>()) {
            float d = Vector3::Distance(col->ClosestPoint(c), c);
            if (std::abs(d - r) < eps) return true;
        }
        return false;
    }

    static const RaycastHit* Find(const std::vector<RaycastHit>& hits, const Collider* c) {
        for (auto& h : hits) {
            if (h.collider == c) return &h;
        }
        return nullptr;
    }

    static std::string Describe(const RaycastHit& h) {
        return std::string(h.collider->TypeName()) + " " + h.collider->GetSceneObject()->Name() + " at " +
               std::to_string(h.distance);
    }

    bool Probe(const Vector3& at, float radius, const Collider* c) {
        return ReferenceQueries::SphereTouches(World(), *c, at, radius);
    }

    int checked = 0;
    int exempt = 0;      // Bullet's cast reports a surface that its own contact test does not confirm
    int normalsOff = 0;  // Bullet's normal differs (its cast ends near an edge and picks the other face)

    /// Bullet's convex cast stops once it is within about 0.01 of the surface (never past it), so its distance
    /// only brackets ours. The exact point is confirmed with Bullet's sphere narrow phase instead, which is exact
    /// for boxes, spheres and capsules: the surface passes within 1e-4 of our point, and the point is on its
    /// outer side.
    void CheckAgainst(const RaycastHit& o, const RaycastHit& b, const Vector3& dir, const std::string& where) {
        ++checked;
        EXPECT_GE(o.distance, b.distance - 1e-4f) << where << " " << Describe(o);
        EXPECT_LT(o.distance, b.distance + 0.25f) << where << " " << Describe(o);
        EXPECT_TRUE(Probe(o.point, 1e-4f, o.collider)) << where << " " << Describe(o);
        EXPECT_FALSE(Probe(o.point + o.normal * 3e-4f, 1e-4f, o.collider)) << where << " " << Describe(o);
        EXPECT_LT(Vector3::Dot(o.normal, dir), 0.f) << where;
        normalsOff += Vector3::Dot(o.normal, b.normal) < 0.9f;
    }

    /// A hit only Bullet reports must be one of its cast's false hits: a point that Bullet's own contact test
    /// finds off the surface (its cast also accepts rays that pass within its tolerance).
    bool FalseHit(const RaycastHit& b) { return !Probe(b.point, 1e-4f, b.collider); }

    uint32_t AnyMask() { return rng() % 3 == 0 ? Physics::kAllLayers : static_cast<uint32_t>(rng()); }
    QueryTriggerInteraction AnyMode() {
        return rng() % 2 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    }
};

TEST_F(DifferentialTest, RaysAgreeWithBullet) {
    int compared = 0;
    int hits = 0;
    for (int world = 0; world < 3; ++world) {
        BuildWorld(60, 15);
        Step();  // bodies settle their poses once
        for (int i = 0; i < 2000; ++i) {
            Vector3 origin = Point(25);
            if (InsideAny(origin)) continue;
            // Aimed into the populated volume, so that most rays meet something.
            Vector3 dir = (Point(18) - origin).Normalized();
            float maxDistance = rng() % 4 == 0 ? Mathf::Infinity : U(1, 40);
            uint32_t mask = AnyMask();
            QueryTriggerInteraction mode = AnyMode();
            std::vector<RaycastHit> ours, bullet;
            World().RaycastAll(origin, dir, maxDistance, mask, mode, ours);
            ReferenceQueries::RaycastAll(World(), origin, dir, maxDistance, mask, mode, bullet);
            std::string where = "ray " + std::to_string(i) + " of world " + std::to_string(world);
            std::vector<const Collider*> falseHits;
            for (const RaycastHit& b : bullet) {
                const RaycastHit* o = Find(ours, b.collider);
                if (o) {
                    CheckAgainst(*o, b, dir, where);
                    continue;
                }
                EXPECT_TRUE(FalseHit(b)) << where << ": only Bullet hits " << Describe(b);
                falseHits.push_back(b.collider);
                ++exempt;
            }
            for (const RaycastHit& o : ours) {
                EXPECT_TRUE(Find(bullet, o.collider)) << where << ": only ours hits " << Describe(o);
            }
            auto nearest = World().Raycast(origin, dir, maxDistance, mask, mode);
            auto reference = ReferenceQueries::Raycast(World(), origin, dir, maxDistance, mask, mode);
            EXPECT_EQ(nearest.has_value(), !ours.empty()) << where;
            if (nearest) {
                EXPECT_EQ(nearest->collider, ours.front().collider) << where;
                EXPECT_EQ(nearest->distance, ours.front().distance) << where;
            }
            bool referenceFalse =
                reference && std::find(falseHits.begin(), falseHits.end(), reference->collider) != falseHits.end();
            if (nearest && reference && !referenceFalse && nearest->collider != reference->collider) {
                // Only where Bullet's early stop reorders two nearly equal hits.
                const RaycastHit* o = Find(ours, reference->collider);
                EXPECT_TRUE(o && o->distance - nearest->distance < 0.25f)
                    << where << ": nearest differs, ours " << Describe(*nearest) << " Bullet's "
                    << Describe(*reference);
            }
            ++compared;
            hits += !ours.empty();
        }
        Scene& scene = engine_.MainScene();
        while (scene.RootCount() > 0) DestroyImmediate(scene.Root(scene.RootCount() - 1));
    }
    EXPECT_GT(compared, 4000);
    EXPECT_GT(hits, 400) << "the rays must actually hit things";
    EXPECT_LT(exempt, compared / 100);
    EXPECT_LT(normalsOff, checked / 50);
}

TEST_F(DifferentialTest, SphereOverlapsAgreeWithBullet) {
    BuildWorld(150, 30);
    Step();
    int compared = 0;
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vector3 center = Point(22);
        float radius = U(0.05f, 2.f);
        if (Borderline(center, radius, 1e-3f)) continue;
        uint32_t mask = AnyMask();
        QueryTriggerInteraction mode = AnyMode();
        std::vector<Collider*> ours, bullet;
        World().OverlapSphere(center, radius, mask, mode, ours);
        ReferenceQueries::OverlapSphere(World(), center, radius, mask, mode, bullet);
        std::sort(ours.begin(), ours.end());
        std::sort(bullet.begin(), bullet.end());
        EXPECT_EQ(ours, bullet) << "sphere " << i;
        EXPECT_EQ(World().CheckSphere(center, radius, mask, mode), !bullet.empty()) << "sphere " << i;
        ++compared;
        hits += !bullet.empty();
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(hits, 150) << "the spheres must actually touch things";
}

}  // namespace
