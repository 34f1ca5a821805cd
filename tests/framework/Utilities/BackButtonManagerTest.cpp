#include "framework/Utilities/BackButtonManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class BackButtonManagerTest : public ::testing::Test {
protected:
    BackButtonManagerTest() {
        Log::SetStderrEnabled(false);
        back = SceneObject::Create("BackKey")->AddComponent<BackButtonManager>();
        back->SetGenericAction([this] { ran.push_back("generic"); });
        test.RunFrame();
    }
    ~BackButtonManagerTest() override { Log::SetStderrEnabled(true); }

    /// One press of the key, seen by the manager in the next frame; one more frame lets it go up.
    void Press(KeyCode key = KeyCode::Escape) {
        InputSystem::Current().PressKey(key);
        test.RunFrames(2);
    }
    void PushDialog(const std::string& name) {
        back->SetAction([this, name](bool byKey) { ran.push_back(name + (byKey ? " by key" : " by pop")); });
    }

    engine::testing::TestEngine test;
    BackButtonManager* back = nullptr;
    std::vector<std::string> ran;
};

TEST_F(BackButtonManagerTest, PressesCloseTheDialogsTopFirstThenRunTheGenericAction) {
    PushDialog("first");
    PushDialog("second");
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"second by key"}));
    Press(KeyCode::Back);  // the phone's back key is the same key
    Press();
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"second by key", "first by key", "generic", "generic"}));
    EXPECT_EQ(back->ActionCount(), 0u);
}

TEST_F(BackButtonManagerTest, AHandlerThatThrowsIsLoggedAndStillRemovedAndConsumesThePress) {
    PushDialog("below");
    back->SetAction([](bool) { throw std::runtime_error("dialog broke"); });
    back->SetAction([] { throw 42; });  // not even a std::exception
    Press();
    EXPECT_EQ(test.Logs().Entries().size(), 1u);
    Press();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "dialog broke"));
    EXPECT_EQ(test.Logs().Entries().size(), 2u);
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"below by key"}));

    back->SetAction([](bool) { throw std::runtime_error("popped broke"); });
    EXPECT_NO_THROW(back->PopAction());
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "popped broke"));
    EXPECT_EQ(back->ActionCount(), 0u);
}

TEST_F(BackButtonManagerTest, PopActionRunsTheTopHandlerWithFalseAndDoesNothingOnAnEmptyStack) {
    PushDialog("first");
    back->SetAction([this] { ran.push_back("plain"); });
    back->PopAction();
    back->PopAction();
    back->PopAction();
    EXPECT_EQ(ran, (std::vector<std::string>{"plain", "first by pop"}));
    EXPECT_TRUE(test.Logs().Entries().empty());
}

TEST_F(BackButtonManagerTest, WhileDisabledAPressRunsNothingAndIsNotRememberedLater) {
    PushDialog("dialog");
    back->SetDisable();
    Press();
    back->SetEnable();
    test.RunFrames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(back->ActionCount(), 1u);
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"dialog by key"}));
}

TEST_F(BackButtonManagerTest, DestroyingHandlersRemovesThemWithoutRunningThem) {
    PushDialog("first");
    PushDialog("second");
    PushDialog("third");
    back->DestroyOneAction();
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"second by key"}));
    back->DestroyAllAction();
    back->DestroyOneAction();  // empty: nothing
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"second by key", "generic"}));
}

TEST_F(BackButtonManagerTest, RemoveActionTakesOutThatHandlerWhereverItStands) {
    PushDialog("first");
    const BackButtonManager::ActionId middle = back->SetAction([this](bool) { ran.push_back("middle"); });
    PushDialog("top");
    EXPECT_TRUE(back->RemoveAction(middle));
    EXPECT_FALSE(back->RemoveAction(middle)) << "gone already";
    Press();
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"top by key", "first by key"}));
}

TEST_F(BackButtonManagerTest, AHandlerMayOpenAnotherDialogWhichTheNextPressCloses) {
    back->SetAction([this](bool) {
        ran.push_back("outer");
        PushDialog("inner");
    });
    Press();
    Press();
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner by key", "generic"}));
}

TEST_F(BackButtonManagerTest, AFailingGenericActionIsLoggedAndTheLoopGoesOn) {
    int calls = 0;
    back->SetGenericAction([&] {
        ++calls;
        throw std::runtime_error("exit dialog missing");
    });
    EXPECT_NO_THROW(Press());
    EXPECT_NO_THROW(Press());
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "exit dialog missing"));
}

TEST_F(BackButtonManagerTest, WithoutAGenericActionAPressOnAnEmptyStackDoesNothing) {
    BackButtonManager* fresh = SceneObject::Create("Other")->AddComponent<BackButtonManager>();
    Destroy(back);
    test.RunFrame();
    EXPECT_NO_THROW(Press());
    fresh->SetGenericAction(nullptr);  // an empty action is the shared empty one
    EXPECT_NO_THROW(Press());
    EXPECT_TRUE(ran.empty());
}

}  // namespace
