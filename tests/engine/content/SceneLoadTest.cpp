/*
 * Checks how scenes are loaded, activated, replaced and unloaded through handles. A load or unload
 * is requested first and takes effect in a later frame, so the tests look at the state both before
 * and after RunFrame. WaitForCompletion is the other way to finish a load. The ContentTest fixture
 * supplies the engine and the mounted content.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using ctest::ContentTest;
using ctest::Unit;

namespace {

// Keeps the order of LoadedScenes, so comparisons check load order too. The scene that holds kept
// objects does not appear in this list.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (Scene* s : Engine::Current().Scenes().LoadedScenes()) names.push_back(s->Name());
    return names;
}

TEST_F(ContentTest, SingleLoad_ReplacesTheScenesButKeepsTheKeepAcrossLoadsOne) {
    SceneObject* kept = SceneObject::Create("Kept");
    kept->KeepAcrossLoads();
    SceneObject* dropped = SceneObject::Create("Dropped");
    // The Ptr turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    Ptr<SceneObject> droppedHandle(dropped);

    SceneHandle main = Content::LoadScene("Main");
    EXPECT_FALSE(main.IsDone());
    EXPECT_TRUE(droppedHandle) << "nothing changes inside the call";
    test.RunFrame();
    ASSERT_EQ(main.Status(), LoadStatus::Succeeded) << main.Error();
    EXPECT_FALSE(droppedHandle);
    EXPECT_TRUE(Ptr<SceneObject>(kept));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Main"}));
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    ASSERT_EQ(scene, main.GetScene());
    EXPECT_EQ(scene->Name(), "Main");
    EXPECT_EQ(scene->Address(), "Main");
    ASSERT_EQ(scene->RootCount(), 2);
    auto* manager = scene->Root(0)->GetComponent<Unit>();
    // The two units sit under different roots, so this reference crosses from a plain object into
    // a template placed in the scene.
    EXPECT_EQ(manager->_buddy.Get(), scene->Root(1)->GetComponent<Unit>()) << "a reference into a nested template";
    EXPECT_EQ(scene->Root(1)->Name(), "Stage1") << "a placed template keeps its name";
    EXPECT_EQ(manager->wakes, 1);

    SceneHandle dialog = Content::LoadScene("SetupDialog", LoadSceneMode::Additive);
    test.RunFrame();
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Main", "SetupDialog"}));
    EXPECT_EQ(Engine::Current().Scenes().ActiveScene()->Name(), "Main") << "an additive load leaves the active scene";

    // Replaces both loaded scenes, including the earlier copy of the same address. The list goes
    // from Main and SetupDialog back to a single Main, and the handle of the additive scene stops
    // being valid.
    SceneHandle again = Content::LoadScene("Main");
    test.RunFrame();
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Main"}));
    EXPECT_FALSE(dialog.IsValid());
    EXPECT_EQ(dialog.GetScene(), nullptr);
    EXPECT_TRUE(Ptr<SceneObject>(kept));
    // A kept object has moved to the engine's keep scene, which is why replacing the loaded scenes
    // does not touch it.
    EXPECT_EQ(kept->GetScene(), &Engine::Current().Scenes().KeepScene());
}

TEST_F(ContentTest, SceneLoadedTwice_EachCopyPointsIntoItself) {
    SceneHandle first = Content::LoadScene("Main", LoadSceneMode::Additive);
    SceneHandle second = Content::LoadScene("Main", LoadSceneMode::Additive);
    test.RunFrame();
    Scene* scenes[] = {first.GetScene(), second.GetScene()};
    ASSERT_TRUE(scenes[0] && scenes[1]);
    // Without this check the loop could pass by looking at one scene twice.
    ASSERT_NE(scenes[0], scenes[1]);
    for (Scene* scene : scenes) {
        SceneObject* stage = scene->Root(1);
        auto* manager = scene->Root(0)->GetComponent<Unit>();
        auto* stageUnit = stage->GetComponent<Unit>();
        EXPECT_EQ(manager->_buddy.Get(), stageUnit);
        EXPECT_EQ(stageUnit->_team[0]->GetSceneObject()->GetScene(), scene);
        // The buddy must be a child of this copy's own stage; a pointer into the other copy would
        // have a different parent.
        EXPECT_EQ(stageUnit->_buddy->GetSceneObject()->Parent(), stage);
    }
    EXPECT_EQ(scenes[0]->Root(1)->Child(0)->GetComponent<Unit>()->_params.Get(),
              scenes[1]->Root(1)->Child(0)->GetComponent<Unit>()->_params.Get())
        << "both copies point at the one loaded asset";
}

TEST_F(ContentTest, UnloadScene_UnloadsOnALaterFrameAndReleasesWhatItHeld) {
    SceneHandle main = Content::LoadScene("Main", LoadSceneMode::Additive);
    test.RunFrame();
    EXPECT_TRUE(Content::IsInMemory("Stages/Stage1.prefab"));
    bool result = false;
    int calls = 0;
    // The result starts as false and the calls are counted, so a callback that never ran or ran
    // twice would show.
    Content::UnloadScene(main, [&](bool ok) {
        result = ok;
        ++calls;
    });
    // The scene must still be there right after the request, as it goes during a frame.
    EXPECT_NE(main.GetScene(), nullptr);
    test.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(main.GetScene(), nullptr);
    EXPECT_FALSE(Content::IsInMemory("Stages/Stage1.prefab"));
    // The scene is already gone, and the callback still runs, now with false. The variable holds
    // true from the first unload, so the change proves the call.
    Content::UnloadScene(main, [&](bool ok) { result = ok; });
    test.RunFrame();
    EXPECT_FALSE(result);
}

TEST_F(ContentTest, ScenesArrivingTogether_GoByPriority) {
    std::vector<std::string> order;
    // The low priority is requested first, so plain request order would give SetupDialog and then
    // Main. Priority 100 against 1 turns that round.
    SceneHandle low = Content::LoadScene("SetupDialog", LoadSceneMode::Additive, true, 1);
    SceneHandle high = Content::LoadScene("Main", LoadSceneMode::Additive, true, 100);
    low.OnComplete([&](const SceneHandle& h) { order.push_back(h.Address()); });
    high.OnComplete([&](const SceneHandle& h) { order.push_back(h.Address()); });
    test.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"Main", "SetupDialog"}));
}

TEST_F(ContentTest, SceneLoadedWithoutActivation_WakesOnActivate) {
    SceneHandle dialog = Content::LoadScene("SetupDialog", LoadSceneMode::Additive, false);
    // Completes the load without running a frame.
    Scene* scene = dialog.WaitForCompletion();
    ASSERT_NE(scene, nullptr);
    auto* unit = scene->Root(0)->GetComponent<Unit>();
    EXPECT_EQ(unit->wakes, 0);
    // The root is held inactive until activation, and that is what keeps Wake from running.
    EXPECT_FALSE(scene->Root(0)->ActiveSelf());
    dialog.Activate();
    EXPECT_EQ(unit->wakes, 1);
    EXPECT_EQ(unit->_label, "dialog");
}

TEST_F(ContentTest, FailedSceneLoad_LeavesTheLoadedScenes) {
    SceneObject::Create("Stays");
    SceneHandle missing = Content::LoadScene("NoSuchScene");
    // This address exists but names a template, so it fails on its kind, while the load before it
    // fails on an unknown address.
    SceneHandle wrongKind = Content::LoadScene("Units/Prisoner.prefab");
    test.RunFrame();
    EXPECT_EQ(missing.Status(), LoadStatus::Failed);
    EXPECT_EQ(wrongKind.Status(), LoadStatus::Failed);
    EXPECT_NE(wrongKind.Error().find("not a scene"), std::string::npos);
    // Both requests would have replaced the loaded scenes. The engine's own Test scene is still
    // listed, so a failed load drops nothing.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Test"}));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "NoSuchScene"));
}

}  // namespace
