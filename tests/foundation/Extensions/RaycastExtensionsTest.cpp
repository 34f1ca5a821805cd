/*
 * Pins a cone cast made of two steps: a sphere is swept through the scene, then hits are kept if
 * their contact point, seen from the origin, lies within the given angle of the direction. The
 * fixture places small boxes, and the tests compare the names of the boxes hit, in the order
 * returned. The angle is measured from the axis, so it is half the opening of the cone.
 */
#include "foundation/Extensions/RaycastExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ConeCastTest : public ::testing::Test {
protected:
    // The edge of 0.2 puts the faces 0.1 from the centre, which the distances in the tests count
    // on.
    BoxCollider* Box(const Vector3& position, const std::string& name, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().Position(position);
        o->Layer(layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->Size({0.2f, 0.2f, 0.2f});
        return box;
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.collider->GetSceneObject()->Name());
        return names;
    }

    engine::testing::TestEngine test{0.02f};
};

TEST_F(ConeCastTest, NothingInTheSweepGivesAnEmptyList) {
    EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 1).empty());
    Box({0, 50, 0}, "Far off");
    EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 1).empty());
}

TEST_F(ConeCastTest, KeepsHitsInsideTheHalfAngleInSweepOrder) {
    Box({0, 0, 10}, "Ahead");
    Box({2.5f, 0, 6}, "Aside");
    Box({0, 0, 4}, "Near", 2);

    // "Aside" lies about 22 degrees off the axis: inside 30, outside 15. It comes first because
    // the sweep meets it at z = 6 before "Ahead" at 10. "Near" is on layer 2, which the default
    // mask leaves out.
    EXPECT_EQ(Names(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 3)),
              (std::vector<std::string>{"Aside", "Ahead"}));
    EXPECT_EQ(Names(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 15, 3)), std::vector<std::string>{"Ahead"});
    EXPECT_EQ(Names(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 3, Mathf::Infinity, 1 << 2)),
              std::vector<std::string>{"Near"});
    // The sphere starts centred at z = -3, so after a distance of 3 its front is at z = 3, short
    // of the boxes.
    EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 3, 3.0f).empty()) << "max distance";
    EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 0, 3).empty()) << "a zero cone keeps nothing";
}

TEST_F(ConeCastTest, AHitExactlyAtTheConeAngleIsDropped) {
    Box({2.5f, 0, 6}, "Aside");
    const Vector3 origin(0, 0, 0), direction(0, 0, 1);
    // Repeats the sweep by itself to learn the contact point. The mask -5 has every bit set but
    // bit 2.
    const auto swept =
        Physics::SphereCastAll(origin - Vector3(0, 0, 3), 3, direction, Mathf::Infinity, static_cast<uint32_t>(-5));
    ASSERT_EQ(swept.size(), 1u);
    // The angle as the cast computes it: acos in double, then the float factor to degrees.
    const Vector3 toHit = swept[0].point - origin;
    const float root =
        static_cast<float>(std::sqrt(static_cast<double>(direction.SqrMagnitude() * toHit.SqrMagnitude())));
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = Mathf::Clamp(Vector3::Dot(direction, toHit) / root, -1.0f, 1.0f);
    const float angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
    // Makes sure the box is really off the axis, so that the limit tested is not the zero cone
    // again.
    ASSERT_GT(angle, 1.0f);
    EXPECT_TRUE(RaycastExtensions::ConeCastAll(origin, direction, angle, 3).empty());
    // The comparison is strict: the next float above the angle is enough to keep the hit. That is
    // why the steps above must round just as the cast does.
    EXPECT_EQ(RaycastExtensions::ConeCastAll(origin, direction, std::nextafter(angle, 90.0f), 3).size(), 1u);
}

TEST_F(ConeCastTest, TheSweepStartsBackAlongWorldZWhateverTheDirection) {
    // Sweeping along +x from z = -0.5 with radius 0.5 covers z in [-1, 0].
    Box({5, 0, -0.9f}, "Behind");
    // This box spans z from 0.6 to 0.8, outside the swept band.
    Box({5, 0, 0.7f}, "InFront");
    EXPECT_EQ(Names(RaycastExtensions::ConeCastAll({0, 0, 0}, {1, 0, 0}, 45, 0.5f)),
              std::vector<std::string>{"Behind"});
}

}  // namespace
