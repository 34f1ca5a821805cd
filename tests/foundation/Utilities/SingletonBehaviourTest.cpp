/*
 * Tests a base class that gives each component type one shared instance, found on demand among
 * active objects. Reading a missing instance returns null and logs an error, while asking whether
 * one exists stays silent. Two types take part: one rejects duplicates when it wakes, the other
 * does not and so can have two live components.
 */
#include "foundation/Utilities/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace SingletonTest {

/// Keeps one live instance, as the single-instance managers do.
class Manager : public SingletonBehaviour<Manager> {
    // This name appears in the error text, so it has to match the string that the tests expect.
    ENGINE_TYPE_NAME("Project.Test.Manager")
public:
    bool setUp = false;
    void Wake() override {
        // True means another instance already holds the place, so a duplicate must return before
        // doing its setup.
        if (CheckInstance()) return;
        setUp = true;
    }
};

const bool registered = TypeBuilder<Manager, Behaviour>("Project.Test.Manager").Done();

/// Neither registered nor named: its C++ name is used with dots.
class Plain : public SingletonBehaviour<Plain> {};

}  // namespace SingletonTest

namespace {

using SingletonTest::Manager;
using SingletonTest::Plain;

class SingletonBehaviourTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;

    // Counts errors whose text matches exactly, so unrelated errors do not disturb the result.
    int Errors(const std::string& text) {
        int n = 0;
        for (const auto& e : test.Logs().Entries()) n += e.level == LogLevel::Error && e.message == text;
        return n;
    }
};

TEST_F(SingletonBehaviourTest, MissingInstanceLogsOncePerReadAndExistsLogsNothing) {
    EXPECT_FALSE(Manager::ExistsInstance());
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Errors("Project.Test.Manager is nothing."), 2);
    EXPECT_EQ(Plain::Instance(), nullptr);
    EXPECT_EQ(Errors("SingletonTest.Plain is nothing."), 1);
}

TEST_F(SingletonBehaviourTest, InactiveObjectsAreNotFound) {
    SceneObject* hidden = SceneObject::CreateDetached("Hidden");
    hidden->AddComponent<Plain>();
    EXPECT_FALSE(Plain::ExistsInstance());
    // The earlier miss is not remembered: the same question finds the component once its object is
    // active.
    hidden->SetActive(true);
    EXPECT_TRUE(Plain::ExistsInstance());
    EXPECT_EQ(Plain::Instance(), hidden->GetComponent<Plain>());
}

TEST_F(SingletonBehaviourTest, SecondInstanceLosesOnlyItsComponent) {
    Manager* first = SceneObject::Create("First")->AddComponent<Manager>();
    SceneObject* secondObject = SceneObject::Create("Second");
    Manager* second = secondObject->AddComponent<Manager>();
    // The flags are read before the frame, because the losing component is gone after it while its
    // object stays.
    EXPECT_TRUE(first->setUp);
    EXPECT_FALSE(second->setUp);
    test.RunFrame();
    Ptr<SceneObject> secondAlive(secondObject);
    EXPECT_TRUE(secondAlive);
    EXPECT_EQ(secondObject->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

TEST_F(SingletonBehaviourTest, DestroyedInstanceIsClearedAndTheNextLookupFindsAnother) {
    Plain* first = SceneObject::Create("First")->AddComponent<Plain>();
    // Plain does not call CheckInstance, so both components live on and the second can take over.
    Plain* second = SceneObject::Create("Second")->AddComponent<Plain>();
    ASSERT_EQ(Plain::Instance(), first);
    Destroy(first->GetSceneObject());
    test.RunFrame();
    EXPECT_EQ(Plain::Instance(), second);
    Destroy(second);
    test.RunFrame();
    EXPECT_FALSE(Plain::ExistsInstance());
}

}  // namespace
