/*
 * Tests a pool that hands out copies of a template component and takes them back for reuse. Rent
 * gives an idle instance or makes a new copy under the parent, Return deactivates it, and Count
 * tells how many usable ones are idle. Destruction takes effect at the end of a frame, so several
 * tests run one before they look at what is left.
 */
#include "foundation/Utilities/SimpleObjectPool.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

class Bullet : public Behaviour {
public:
    // The template is set to 4, so a copy can be told from a newly made Bullet.
    float _speed = 1;
};

// Copies of live objects are made through the registry.
const bool kRegistered =
    TypeBuilder<Bullet, Behaviour>("Tests.Foundation.Bullet").Field("_speed", &Bullet::_speed).Done();

class SimpleObjectPoolTest : public ::testing::Test {
protected:
    SimpleObjectPoolTest() {
        (void)kRegistered;
        bulletTemplate->_speed = 4;
    }

    // Members are built in this order: the engine must exist before the objects, and the pool
    // needs both the template and the parent.
    engine::testing::TestEngine test;
    SceneObject* original = SceneObject::Create("Bullet");
    Bullet* bulletTemplate = original->AddComponent<Bullet>();
    SceneObject* parent = SceneObject::Create("Bullets");
    SimpleObjectPool<Bullet> pool{bulletTemplate, &parent->GetTransform()};
};

TEST_F(SimpleObjectPoolTest, NewInstancesAreCopiesUnderTheParentAndReturnedOnesAreReused) {
    Bullet* a = pool.Rent();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, bulletTemplate);
    EXPECT_EQ(a->GetSceneObject()->Parent(), parent);
    EXPECT_EQ(a->GetSceneObject()->Name(), "Bullet (Clone)");
    EXPECT_EQ(a->_speed, 4);
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());

    pool.Return(a);
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(SimpleObjectPoolTest, ADoubleOrNullReturnIsRefused) {
    Bullet* a = pool.Rent();
    pool.Return(a);
    EXPECT_THROW(pool.Return(a), std::logic_error);
    // std::invalid_argument derives from std::logic_error, so only this check tells the two
    // refusals apart.
    EXPECT_THROW(pool.Return(nullptr), std::invalid_argument);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(SimpleObjectPoolTest, PreLoadFillsThePoolWithInactiveInstances) {
    pool.PreLoad(3);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(parent->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(parent->Child(i)->ActiveSelf());
    // The argument is a level to reach, not a number to add: three are already idle, so nothing is
    // made.
    pool.PreLoad(2);
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(SimpleObjectPoolTest, PreLoadUnderAParentOnItsWayOutStillEnds) {
    engine::Destroy(parent);
    // Count never rises here, so a loop that waited for it to reach 2 would not end.
    pool.PreLoad(2);
    EXPECT_EQ(pool.Count(), 0) << "copies under a dying parent are never handed out";
    EXPECT_EQ(parent->ChildCount(), 2);
}

TEST_F(SimpleObjectPoolTest, DestroyedInstancesAreSkippedAndClearDestroysThePooledOnes) {
    Ptr<Bullet> a = pool.Rent();
    Ptr<Bullet> b = pool.Rent();
    pool.Return(a);
    pool.Return(b);
    engine::Destroy(a->GetSceneObject());
    // Count leaves the destroyed instance out at once, before any frame has run.
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Rent(), b.Get());

    pool.Return(b);
    pool.Clear();
    test.RunFrame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(SimpleObjectPoolTest, AGoneTemplateMakesNoInstance) {
    engine::Destroy(original);
    test.RunFrame();
    EXPECT_THROW(pool.Rent(), std::logic_error);
}

}  // namespace
