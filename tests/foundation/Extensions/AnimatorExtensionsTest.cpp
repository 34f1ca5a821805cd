/*
 * Checks that a behaviour attached to an animator state can be found by its C++ type and handed to
 * a callback. Two states carry the same type with different labels, so the label that arrives
 * tells which one was picked. The type has to be registered by name before the controller is
 * filled, because each state entry pairs a registry lookup with a template object.
 */
#include "foundation/Extensions/AnimatorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class Gate : public StateMachineBehaviour {
public:
    std::string label;
};
class Unused : public StateMachineBehaviour {};

// Runs during static initialisation, before any test body, so that Find knows the name. The
// lookups below must use exactly this string.
const bool kRegistered = [] {
    TypeBuilder<Gate, StateMachineBehaviour>("Tests.Foundation.Gate").Field("label", &Gate::label).Done();
    return true;
}();

std::shared_ptr<const Object> Labelled(const char* label) {
    auto gate = std::make_shared<Gate>();
    gate->label = label;
    return gate;
}

TEST(AnimatorExtensionsTest, FindBehaviourCallsBackWithTheFirstBehaviourOfTheType) {
    (void)kRegistered;
    engine::testing::TestEngine test;
    AnimatorController controller;
    controller.AddLayer("Base Layer");
    controller.AddState(0, "Idle").behaviours.push_back(
        {TypeRegistry::Instance().Find("Tests.Foundation.Gate"), Labelled("idle")});
    controller.AddState(0, "Run").behaviours.push_back(
        {TypeRegistry::Instance().Find("Tests.Foundation.Gate"), Labelled("run")});
    auto* animator = SceneObject::Create("Hero")->AddComponent<Animator>();
    animator->Controller(&controller);
    // The animator gets one frame with its controller before it is searched.
    test.RunFrame();

    std::string seen;
    EXPECT_TRUE(AnimatorExtensions::FindBehaviour<Gate>(*animator, [&](Gate& g) { seen = g.label; }));
    EXPECT_EQ(seen, "idle");

    bool called = false;
    // No state carries this type, so the result is false and the callback must stay silent.
    EXPECT_FALSE(AnimatorExtensions::FindBehaviour<Unused>(*animator, [&](Unused&) { called = true; }));
    EXPECT_FALSE(called);
}

}  // namespace
