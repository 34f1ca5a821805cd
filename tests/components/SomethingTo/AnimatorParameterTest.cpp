/*
 * Tests that the parameters listed in an AnimatorParameter asset survive a disable and enable of
 * the object. The fixture writes a small content catalog to a temporary folder, mounts it and
 * instantiates a door whose ResumeAnimator refers to the asset, which in turn refers to the
 * animator's controller. The test then sets one parameter of each type, disables the door, wipes
 * the values and expects them back once it is active again.
 */
#include "components/SomethingTo/AnimatorParameter.h"

#include <gtest/gtest.h>

#include <string>

#include "components/Utilities/ResumeAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// The hash as decimal text, ready to be pasted into the JSON. Computing it here keeps the asset in
// step with the animator's own hashing.
std::string Hash(const char* name) { return std::to_string(Animator::StringToHash(name)); }

/// A door template whose animator state saver lists the controller's parameters through a content asset.
class AnimatorParameterTest : public ::testing::Test {
protected:
    // The order matters: the files must exist before the mount reads the catalog, and the mount
    // must come before the load by address. The ASSERT lines end the setup at the first failure,
    // so a null template is never instantiated.
    void SetUp() override {
        dir.Write("catalog.json", R"({"assets": [
            {"address": "Door.controller", "file": "Door.controller.json", "kind": "animatorController"},
            {"address": "Door.asset", "file": "DoorParameter.json", "kind": "dataAsset"},
            {"address": "Door.prefab", "file": "Door.json", "kind": "template"}]})");
        dir.Write("Door.controller.json", R"({
            "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Count", "type": "Int"},
                           {"name": "Open", "type": "Bool"}, {"name": "Jump", "type": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": {"length": 1, "curves": []}}]}]})");
        // The entries cover the four parameter types plus a NONE entry placed third, in the
        // middle, so that a saver which stopped at it would lose Open and Jump.
        dir.Write("DoorParameter.json", R"({"type": "AnimatorParameter", "fields": {
            "animatorController": {"asset": "Door.controller"},
            "parameterInfos": [
                {"type": "FLOAT", "hashName": )" +
                                            Hash("Speed") + R"(, "name": "Speed"},
                {"type": "INT", "hashName": )" +
                                            Hash("Count") + R"(, "name": "Count"},
                {"type": "NONE", "hashName": 0, "name": "Unused"},
                {"type": "BOOL", "hashName": )" +
                                            Hash("Open") + R"(, "name": "Open"},
                {"type": "TRIGGER", "hashName": )" +
                                            Hash("Jump") + R"(, "name": "Jump"}]}})");
        dir.Write("Door.json", R"({"objects": [{"name": "Door", "components": [
            {"type": "Engine.Animator", "fields": {"_controller": {"asset": "Door.controller"}}},
            {"type": "ResumeAnimator", "fields": {"parameter": {"asset": "Door.asset"}}}]}]})");
        auto errors = Content::Mount(dir.Dir());
        ASSERT_TRUE(errors.empty()) << errors.front();
        handle = Content::Load("Door.prefab", "template");
        auto* door = dynamic_cast<Template*>(handle.WaitForCompletion());
        ASSERT_NE(door, nullptr) << handle.Error();
        object = Instantiate(door);
        animator = object->GetComponent<Animator>();
        resume = object->GetComponent<ResumeAnimator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(resume, nullptr);
    }

    // Members are destroyed in reverse order, so the asset handle goes first, then the folder, and
    // the engine last. Moving the engine below them would let the handle outlive it.
    engine::testing::TestEngine test{0.1f};
    engine::testing::TempDir dir{"animator-parameter"};
    AssetHandle handle;
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    ResumeAnimator* resume = nullptr;
};

TEST_F(AnimatorParameterTest, TheListedParametersComeBackToTheAnimatorAfterADisable) {
    ASSERT_NE(resume->parameter.Get(), nullptr);
    // Both sides must be the same object, so the asset reference and the animator's own reference
    // resolve to one shared controller.
    EXPECT_EQ(resume->parameter->animatorController.Get(), animator->Controller())
        << "the asset describes the controller the animator runs";
    test.RunFrame();
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Count", 4);
    animator->SetBool("Open", true);
    animator->SetTrigger("Jump");
    ResumeAnimator::RestoreAnimator(*object);

    object->SetActive(false);
    // Wiped while the object is inactive. Without this the checks below would pass even if nothing
    // were restored, as the animator could simply have kept its values.
    animator->SetFloat("Speed", 0.0f);
    animator->SetInteger("Count", 0);
    animator->SetBool("Open", false);
    animator->ResetTrigger("Jump");
    object->SetActive(true);

    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 4);
    EXPECT_TRUE(animator->GetBool("Open"));
    // The trigger is read through GetBool, which reports whether it is set without consuming it.
    EXPECT_TRUE(animator->GetBool("Jump")) << "a trigger comes back as a set bool";
    // The saved list is optional, so it is checked before being dereferenced. Its slots follow the
    // order of parameterInfos, which puts the NONE entry at index 2.
    ASSERT_TRUE(resume->Parameters().has_value());
    EXPECT_FALSE((*resume->Parameters())[2].has_value()) << "the NONE entry carries nothing";
}

}  // namespace
