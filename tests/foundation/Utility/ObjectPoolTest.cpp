/*
 * Exercises a pool that lends copies of a template or live object under integer keys and takes
 * them back for reuse. A rental looks first for a returned instance of its key and copies the
 * source when there is none; a return deactivates the instance and queues it. Counts cover rented
 * and pooled instances alike. Destruction takes effect at the end of a frame, so several tests
 * look at the state both before and after running one.
 */
#include "foundation/Utility/ObjectPool.h"

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace engine;
using MyLib::Utility::ObjectPool;

namespace {

/// A content folder with an effect template (a root with one child) and a template that carries a pool whose
/// default template is the effect.
class ContentDir : public engine::testing::TempDir {
public:
    // The catalog ties addresses to files, and the pool template names its effect by address, so
    // both entries must be mounted for that reference to resolve.
    ContentDir() : TempDir("object-pool") {
        Write("catalog.json", R"({"assets": [
            {"address": "Effects/Spark.prefab", "file": "Spark.json", "kind": "template"},
            {"address": "Effects/Pool.prefab", "file": "Pool.json", "kind": "template"}]})");
        Write("Spark.json", R"({"objects": [{"id": 1, "name": "Spark", "children": [{"id": 2, "name": "Glow"}]}]})");
        Write("Pool.json", R"({"objects": [{"id": 1, "name": "EffectPool", "components": [
            {"id": 2, "type": "MyLib.Utility.ObjectPool",
             "fields": {"_baseObject": {"asset": "Effects/Spark.prefab"}}}]}]})");
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The folder must be mounted before the template is loaded by address, and the pool gets its
    // default template last. The ASSERT checks stop the setup before a null template could be
    // used.
    void SetUp() override {
        auto errors = Content::Mount(content.Dir());
        ASSERT_TRUE(errors.empty()) << errors.front();
        handle = Content::Load("Effects/Spark.prefab");
        spark = dynamic_cast<Template*>(handle.WaitForCompletion());
        ASSERT_NE(spark, nullptr) << handle.Error();
        pool = SceneObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->_baseObject = spark;
    }

    // Declared first, so the folder outlives the engine and the handle: members are destroyed in
    // reverse order.
    ContentDir content;
    engine::testing::TestEngine test;
    AssetHandle handle;
    Template* spark = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, ARentedCopyIsActiveUnderThePoolAndComesBackAsTheSameInstance) {
    EXPECT_EQ(pool->GetAllCount(), 0);
    SceneObject* first = pool->Rental(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Spark (Clone)");
    EXPECT_EQ(first->Parent(), pool->GetSceneObject());
    EXPECT_EQ(first->ChildCount(), 1);
    EXPECT_TRUE(first->ActiveSelf());

    pool->Return(first, 3);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->GetCount(3), 1);

    EXPECT_EQ(pool->Rental(3), first);
    EXPECT_TRUE(first->ActiveSelf());
    // Still 1, since renting again reused the instance; a second copy would have made it 2 and
    // added a child below.
    EXPECT_EQ(pool->GetCount(3), 1);
    EXPECT_EQ(pool->GetSceneObject()->ChildCount(), 1);
}

TEST_F(ObjectPoolTest, TheInstanceReturnedLongestAgoIsRentedFirstAndKeysAreSeparate) {
    SceneObject* a = pool->Rental(1);
    SceneObject* b = pool->Rental(1);
    SceneObject* other = pool->Rental(2);
    ASSERT_NE(a, b);
    pool->Return(a, 1);
    pool->Return(b, 1);

    // Returned instances wait in a queue: a went back first and so comes out first.
    EXPECT_EQ(pool->Rental(1), a);
    EXPECT_EQ(pool->Rental(1), b);
    // Both instances of key 1 are out again, so this third rental makes a new copy. That gives 3
    // under key 1 and 1 under key 2, 4 in all.
    EXPECT_NE(pool->Rental(1), other) << "key 2's instance is not pooled under key 1";
    EXPECT_EQ(pool->GetCount(1), 3);
    EXPECT_EQ(pool->GetCount(2), 1);
    EXPECT_EQ(pool->GetAllCount(), 4);
}

TEST_F(ObjectPoolTest, ReturnUnderAnotherKeyDestroysTheInstance) {
    // Ptr turns false once its object is gone, which a raw pointer could not show.
    Ptr<SceneObject> a = pool->Rental(1);
    pool->Rental(2);
    pool->Return(a, 2);
    // The instance is marked at once but exists until the frame ends, so it can still be queried
    // here.
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_EQ(pool->GetCount(1), 1) << "its own key still lists it until it is gone";
    EXPECT_EQ(pool->GetCount(2), 1);

    test.RunFrame();
    EXPECT_FALSE(a);
    EXPECT_EQ(pool->GetCount(1), 0) << "a destroyed instance no longer counts";
    EXPECT_NE(pool->Rental(1), nullptr);
}

TEST_F(ObjectPoolTest, ReturnOfAnObjectThePoolNeverRentedDestroysIt) {
    Ptr<SceneObject> stranger = SceneObject::Create("Stranger");
    pool->Return(stranger, 9);
    test.RunFrame();
    EXPECT_FALSE(stranger);
    EXPECT_THROW(pool->GetCount(9), std::out_of_range) << "a return never adds a key";
    // Returning null is accepted and does nothing, even for a key the pool has not seen.
    pool->Return(nullptr, 1);
}

TEST_F(ObjectPoolTest, ASecondReturnLeavesThePooledInstanceAlone) {
    SceneObject* a = pool->Rental(1);
    pool->Return(a, 1);
    pool->Return(a, 1);
    EXPECT_FALSE(a->IsDestroying());
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "already back in the pool"));
    EXPECT_EQ(pool->GetCount(1), 1);

    // A double entry in the queue would hand the same instance to two renters; the second rental
    // below would then be a again.
    EXPECT_EQ(pool->Rental(1), a);
    EXPECT_NE(pool->Rental(1), a) << "one return pooled it once: the next rental makes a new copy";
}

TEST_F(ObjectPoolTest, ClearPoolsEveryRentedInstanceOfTheKey) {
    SceneObject* a = pool->Rental(1);
    SceneObject* b = pool->Rental(1);
    SceneObject* kept = pool->Rental(2);
    pool->Clear(1);
    // Clearing an unknown key is ignored and does not create it, unlike Destroy, which throws for
    // one.
    pool->Clear(42);

    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_EQ(pool->GetCount(1), 2);
    EXPECT_THROW(pool->GetCount(42), std::out_of_range);
    // Clear queues the instances in the order they were rented, so a comes out before b.
    EXPECT_EQ(pool->Rental(1), a);
    EXPECT_EQ(pool->Rental(1), b);
    EXPECT_EQ(pool->GetCount(1), 2);
}

TEST_F(ObjectPoolTest, DestroyTakesEveryInstanceOfOneKeyAndForgetsIt) {
    Ptr<SceneObject> rented = pool->Rental(1);
    Ptr<SceneObject> pooled = pool->Rental(1);
    Ptr<SceneObject> other = pool->Rental(2);
    pool->Return(pooled, 1);

    // One instance is out and one is pooled at this point, and both must go, while key 2 keeps its
    // own.
    pool->Destroy(1);
    test.RunFrame();
    EXPECT_FALSE(rented);
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(other);
    EXPECT_THROW(pool->GetCount(1), std::out_of_range);
    EXPECT_THROW(pool->Destroy(1), std::out_of_range);
    EXPECT_EQ(pool->GetAllCount(), 1);

    pool->DestroyAll();
    test.RunFrame();
    EXPECT_FALSE(other);
    EXPECT_EQ(pool->GetAllCount(), 0);
    EXPECT_THROW(pool->GetCount(2), std::out_of_range);
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWhilePooledIsNeverHandedOutAgain) {
    Ptr<SceneObject> a = pool->Rental(1);
    pool->Return(a, 1);
    engine::Destroy(a);
    // No frame has run since the Destroy call, so the instance still exists and a plain null check
    // would not rule it out.
    SceneObject* sameFrame = pool->Rental(1);
    EXPECT_NE(sameFrame, a.Get()) << "an instance on its way out is skipped";
    pool->Return(sameFrame, 1);

    test.RunFrame();
    EXPECT_FALSE(a);
    EXPECT_EQ(pool->Rental(1), sameFrame);
    // The destroyed instance has left the count, and its replacement was reused, not copied.
    EXPECT_EQ(pool->GetCount(1), 1);
}

TEST_F(ObjectPoolTest, AnInstanceWhoseParentIsBeingDestroyedIsSkipped) {
    SceneObject* holder = SceneObject::Create("Holder");
    Ptr<SceneObject> a = pool->Rental(1, &holder->GetTransform());
    EXPECT_EQ(a->Parent(), holder);
    pool->Return(a, 1);
    // Destroy is called on the parent, not on the instance, so the pool has to notice that an
    // ancestor is going. Handing the instance out would give the renter something that vanishes at
    // the end of the frame.
    engine::Destroy(holder);

    SceneObject* next = pool->Rental(1);
    EXPECT_NE(next, a.Get());
    EXPECT_EQ(next->Parent(), pool->GetSceneObject());
    test.RunFrame();
    EXPECT_FALSE(a);
    EXPECT_EQ(pool->GetCount(1), 1);
}

TEST_F(ObjectPoolTest, AReusedInstanceKeepsTheParentAndPoseItWasReturnedWith) {
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* a = pool->Rental(1, &holder->GetTransform());
    a->GetTransform().Position({1, 2, 3});
    pool->Return(a, 1);

    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    // The parent argument applies to new copies; a reused instance stays where it was, so a caller
    // who needs another place must move it.
    EXPECT_EQ(pool->Rental(1, &elsewhere->GetTransform()), a);
    EXPECT_EQ(a->Parent(), holder);
    EXPECT_TRUE(Vector3::Equals(a->GetTransform().Position(), Vector3(1, 2, 3)));
}

TEST_F(ObjectPoolTest, OtherTemplatesAndLiveObjectsCanBeCopied) {
    SceneObject* live = SceneObject::Create("Live");
    SceneObject* fromLive = pool->Rental(live, 5);
    ASSERT_NE(fromLive, nullptr);
    EXPECT_EQ(fromLive->Name(), "Live (Clone)");
    EXPECT_EQ(fromLive->Parent(), pool->GetSceneObject());

    SceneObject* fromTemplate = pool->Rental(spark, 6);
    EXPECT_EQ(fromTemplate->Name(), "Spark (Clone)");
}

TEST_F(ObjectPoolTest, ARentalWithNothingToCopyFailsAndChangesNothing) {
    pool->_baseObject = nullptr;
    EXPECT_THROW(pool->Rental(1), std::invalid_argument);
    // The cast picks the overload for live objects, since a bare nullptr would fit the template
    // overload too.
    EXPECT_THROW(pool->Rental(static_cast<const SceneObject*>(nullptr), 1), std::invalid_argument);
    // The failed rentals must not leave an empty key behind, or this call would return a count and
    // not throw.
    EXPECT_THROW(pool->GetCount(1), std::out_of_range);

    // With a pooled instance at hand no template is needed.
    pool->_baseObject = spark;
    SceneObject* a = pool->Rental(1);
    pool->Return(a, 1);
    pool->_baseObject = nullptr;
    EXPECT_EQ(pool->Rental(1), a);
}

TEST_F(ObjectPoolTest, APoolPlacedByContentRentsItsDefaultTemplate) {
    AssetHandle poolHandle = Content::Load("Effects/Pool.prefab");
    auto* poolTemplate = dynamic_cast<Template*>(poolHandle.WaitForCompletion());
    ASSERT_NE(poolTemplate, nullptr) << poolHandle.Error();
    SceneObject* placed = Instantiate(poolTemplate);
    auto* contentPool = placed->GetComponent<ObjectPool>();
    ASSERT_NE(contentPool, nullptr);
    ASSERT_EQ(contentPool->_baseObject.Get(), spark);

    SceneObject* effect = contentPool->Rental();
    EXPECT_EQ(effect->Name(), "Spark (Clone)");
    // A rental without arguments is filed under key -1, which is the key to use for its return.
    EXPECT_EQ(contentPool->GetCount(-1), 1);
}

}  // namespace
