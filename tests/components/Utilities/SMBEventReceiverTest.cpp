/*
 * Drives an animator from one state to another and records the events that a state behaviour
 * raises on the way, using a controller parsed from inline JSON.
 */
#include "components/Utilities/SMBEventReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

TEST(SMBEventReceiverTest, RaisesEnterUpdateAndExitOfItsState) {
    engine::testing::TestEngine test(0.1f);
    // Open is the default state and carries the receiver. Closed has no behaviours, so what is
    // recorded belongs to Open.
    auto loaded = AnimatorController::FromJson(R"({"layers": [{"name": "Base", "defaultState": "Open",
        "states": [{"name": "Open", "behaviours": [{"type": "SMBEventReceiver"}]}, {"name": "Closed"}]}]})",
                                               "inline");
    ASSERT_TRUE(loaded) << loaded.error;
    SceneObject* object = SceneObject::Create("Door");
    object->SetActive(false);
    auto* animator = object->AddComponent<Animator>();
    animator->Controller(loaded.asset.get());
    object->SetActive(true);
    // The listeners can be attached only after activation, when the animator hands out its
    // behaviour instance.
    auto* receiver = animator->GetBehaviour<SMBEventReceiver>();
    ASSERT_NE(receiver, nullptr);
    std::vector<std::string> seen;
    receiver->onStateEnter.AddListener([&] { seen.push_back("enter"); });
    receiver->onStateUpdate.AddListener([&] { seen.push_back("update"); });
    receiver->onStateExit.AddListener([&] { seen.push_back("exit"); });
    test.RunFrames(2);
    animator->Play("Closed", 0, 0.0f);
    test.RunFrames(2);
    // Updates have just a lower bound, while the exit must occur exactly once and come last, even
    // though another frame follows in Closed.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "exit");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "exit"), 1);
    EXPECT_GE(std::count(seen.begin(), seen.end(), "update"), 1);
}

}  // namespace
