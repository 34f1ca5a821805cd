#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using ctest::ContentTest;
using ctest::Unit;

namespace {

// A game reloading its own scene drops the handle at once; the scene must keep what it points to anyway.
TEST_F(ContentTest, SceneLoadedAndItsHandleDropped_KeepsItsAssetsUntilItUnloads) {
    Content::LoadScene("Main");
    test.RunFrame();
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Name(), "Main");
    test.RunFrames(3);
    EXPECT_TRUE(Content::IsInMemory("Stages/Stage1.prefab"));
    EXPECT_TRUE(Content::IsInMemory("Params/Unit.asset"));
    EXPECT_TRUE(scene->Root(1)->Child(0)->GetComponent<Unit>()->_params) << "the reference still holds its asset";

    Content::LoadScene("SetupDialog");
    test.RunFrame();
    EXPECT_FALSE(Content::IsInMemory("Stages/Stage1.prefab")) << "the replaced scene gave its assets up";
    EXPECT_FALSE(Content::IsInMemory("Params/Unit.asset"));
}

}  // namespace
