#include "foundation/Extensions/AnimatorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

using namespace engine;

namespace {

class Gate : public StateMachineBehaviour {
public:
    std::string label;
};
class Unused : public StateMachineBehaviour {};

const bool kRegistered = [] {
    TypeBuilder<Gate, StateMachineBehaviour>("Tests.Foundation.Gate").Field("label", &Gate::label).Done();
    return true;
}();

std::shared_ptr<const nlohmann::ordered_json> Fields(const char* text) {
    return std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(text));
}

TEST(AnimatorExtensionsTest, FindBehaviourCallsBackWithTheFirstBehaviourOfTheType) {
    (void)kRegistered;
    engine::testing::TestEngine test;
    AnimatorController controller;
    controller.AddLayer("Base Layer");
    controller.AddState(0, "Idle").behaviours.push_back(
        {TypeRegistry::Instance().Find("Tests.Foundation.Gate"), Fields(R"({"label": "idle"})")});
    controller.AddState(0, "Run").behaviours.push_back(
        {TypeRegistry::Instance().Find("Tests.Foundation.Gate"), Fields(R"({"label": "run"})")});
    auto* animator = SceneObject::Create("Hero")->AddComponent<Animator>();
    animator->Controller(&controller);
    test.RunFrame();

    std::string seen;
    EXPECT_TRUE(AnimatorExtensions::FindBehaviour<Gate>(*animator, [&](Gate& g) { seen = g.label; }));
    EXPECT_EQ(seen, "idle");

    bool called = false;
    EXPECT_FALSE(AnimatorExtensions::FindBehaviour<Unused>(*animator, [&](Unused&) { called = true; }));
    EXPECT_FALSE(called);
}

}  // namespace
