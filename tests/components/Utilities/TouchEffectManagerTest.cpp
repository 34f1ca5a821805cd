/*
 * Simulates pointer presses and checks where, and whether, a touch effect is spawned. The fixture
 * mounts a one-object effect template, sets up a portrait screen with an orthographic camera, and
 * gives the template to the manager. Spawned effects become children of the manager, so the tests
 * count and inspect those children. Other cases vary the UI under the pointer, the cameras present
 * and the number of managers.
 */
#include "components/Utilities/TouchEffectManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class TouchEffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp.Write("catalog.json",
                   R"({"assets": [{"address": "Effects/Tap.prefab", "file": "Tap.json", "kind": "template"}]})");
        temp.Write("Tap.json", R"({"objects": [{"id": 1, "name": "TapEffect"}]})");
        auto errors = Content::Mount(temp.Dir());
        ASSERT_TRUE(errors.empty()) << errors.front();
        handle = Content::Load("Effects/Tap.prefab");
        // The template is a raw pointer to what the handle loaded, so the handle is kept as a
        // member for the length of the test.
        tap = dynamic_cast<Template*>(handle.WaitForCompletion());
        ASSERT_NE(tap, nullptr) << handle.Error();

        Screen::SetSize(540, 960);
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->Tag("MainCamera");
        cameraObject->GetTransform().Position({0, 0, -10});
        mainCamera = cameraObject->AddComponent<Camera>();
        mainCamera->Orthographic(true);
        // A half height of 4.8 spreads 9.6 world units over 960 pixels, which makes 100 pixels one
        // unit.
        mainCamera->OrthographicSize(4.8f);

        manager = SceneObject::Create("TouchEffects")->AddComponent<TouchEffectManager>();
        manager->effectTemplate = tap;
    }
    // Press and release each get their own frame, so the press is seen before it ends and the next
    // Tap counts as a new press.
    void Tap(Vector2 p) {
        InputSystem::Current().PointerDown(p);
        test.RunFrame();
        InputSystem::Current().PointerUp(p);
        test.RunFrame();
    }
    // Counts all children of the manager, including any that a test parents there by hand.
    int Effects() const { return manager->GetSceneObject()->GetTransform().ChildCount(); }
    // The canvas and event system are created with the first rectangle, so tests that place no UI
    // run without either. Both anchors sit at the parent's lower left corner, and the position is
    // measured from there.
    SceneObject* UiRect(const char* name, Vector2 at) {
        if (!canvas) {
            canvas = SceneObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        }
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->AnchorMin({0, 0});
        rt->AnchorMax({0, 0});
        rt->SizeDelta({100, 100});
        rt->AnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }

    engine::testing::TestEngine test;
    engine::testing::TempDir temp{"touch-effect"};
    AssetHandle handle;
    Template* tap = nullptr;
    Camera* mainCamera = nullptr;
    TouchEffectManager* manager = nullptr;
    SceneObject* canvas = nullptr;
};

// The screen centre (270, 480) maps to the world origin. The second press is 135 pixels right and
// 240 up, which gives 1.35 and 2.4 units. It is held for three more frames to show that holding
// spawns nothing further.
TEST_F(TouchEffectManagerTest, APressSpawnsOneEffectAtTheWorldPointWithZeroZ) {
    Tap({270, 480});
    ASSERT_EQ(Effects(), 1);
    const Vector3 at = manager->GetSceneObject()->GetTransform().GetChild(0)->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    // The camera stands at z = -10, so its depth must not carry over into the effect.
    EXPECT_EQ(at.z, 0.0f);
    InputSystem::Current().PointerDown({405, 720});
    test.RunFrame();
    test.RunFrames(3);
    EXPECT_EQ(Effects(), 2) << "only the frame of the press counts";
    const Vector3 second = manager->GetSceneObject()->GetTransform().GetChild(1)->Position();
    EXPECT_NEAR(second.x, 1.35f, 1e-3f);
    EXPECT_NEAR(second.y, 2.4f, 1e-3f);
}

// The counts are cumulative: the share button tap leaves 0, the ordinary button brings 1, and the
// last tap, clear of both rectangles, brings 2.
TEST_F(TouchEffectManagerTest, ShareButtonsBlockTheEffect_OtherUiDoesNot) {
    UiRect("shareButtonTwitter", {100, 100});
    UiRect("OkButton", {400, 100});
    Tap({100, 100});
    EXPECT_EQ(Effects(), 0);
    Tap({400, 100});
    EXPECT_EQ(Effects(), 1);
    Tap({270, 600});
    EXPECT_EQ(Effects(), 2);
}

TEST_F(TouchEffectManagerTest, TheDeepestCameraAboveMinusTenWins_ElseTheMainOne) {
    // a is the depth of the main camera and b that of the other one.
    struct Case {
        float a;
        float b;
        bool expectMain;
    };
    mainCamera->Depth(-20.0f);
    SceneObject* otherObject = SceneObject::Create("Other");
    // Standing 100 units to the side makes the chosen camera readable from the effect: a tap at
    // the screen centre lands at x = 0 or x = 100.
    otherObject->GetTransform().Position({100, 0, -10});
    auto* other = otherObject->AddComponent<Camera>();
    other->Orthographic(true);
    other->OrthographicSize(4.8f);
    // In the first row neither depth is above -10, so the main camera is the fallback. In the
    // second only the other one qualifies at -5. In the third both do, and 3 beats 2.
    const Case cases[] = {{-20.0f, -15.0f, true}, {-20.0f, -5.0f, false}, {3.0f, 2.0f, true}};
    for (const auto& c : cases) {
        mainCamera->Depth(c.a);
        other->Depth(c.b);
        Tap({270, 480});
        Transform& root = manager->GetSceneObject()->GetTransform();
        // The newest effect is the last child, since effects from earlier rows are still there.
        const Vector3 at = root.GetChild(root.ChildCount() - 1)->Position();
        EXPECT_NEAR(at.x, c.expectMain ? 0.0f : 100.0f, 1e-3f) << c.a << " " << c.b;
    }
}

TEST_F(TouchEffectManagerTest, WithoutCamerasNothingSpawns) {
    Destroy(mainCamera->GetSceneObject());
    // Lets the destruction take effect before the tap.
    test.RunFrame();
    Tap({270, 480});
    EXPECT_EQ(Effects(), 0);
}

TEST_F(TouchEffectManagerTest, AllDestroyEffectsRemovesOnlyTheClones) {
    Tap({270, 480});
    Tap({300, 480});
    SceneObject* other = SceneObject::Create("Keep");
    // A child that the manager did not spawn, to tell its clones from whatever else is parented
    // there.
    other->GetTransform().SetParent(&manager->GetSceneObject()->GetTransform(), false);
    ASSERT_EQ(Effects(), 3);
    manager->AllDestroyEffects();
    test.RunFrame();
    ASSERT_EQ(Effects(), 1);
    EXPECT_EQ(manager->GetSceneObject()->GetTransform().GetChild(0)->GetSceneObject()->Name(), "Keep");
}

TEST_F(TouchEffectManagerTest, ASecondManagerRemovesItself) {
    // The Ptr turns false once the component is destroyed, which is checked after a frame. The
    // first manager must remain the registered instance.
    Ptr<TouchEffectManager> second(SceneObject::Create("Second")->AddComponent<TouchEffectManager>());
    test.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(TouchEffectManager::Instance(), manager);
}

}  // namespace
