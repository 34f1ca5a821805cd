/*
 * Builds the UI scene shared by the tests that derive from it, and offers helpers that place
 * rectangles and buttons and feed in pointer and key input. SetUp has to run before the Make
 * helpers, since they attach to its canvas when no parent is given. Press, Move, Release and
 * PressBackKey each pass one event to the input system and run one frame, so its effect can be
 * checked as soon as they return.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utilities/BackButtonManager.h"

namespace uiparts_test {

// A failed load marks the test as failed with the loader's error text but does not stop it. The
// caller owns the returned controller.
inline std::unique_ptr<engine::AnimatorController> LoadController(const std::string& name) {
    auto loaded = engine::AnimatorController::FromFile("tests/framework/UI/fixtures/" + name);
    EXPECT_TRUE(loaded) << loaded.error;
    return std::move(loaded.asset);
}

/// A headless engine with an overlay canvas over a 540 x 960 screen, an event system and a back-key manager.
class UiPartsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        back = engine::SceneObject::Create("BackKey")->AddComponent<BackButtonManager>();
    }

    /// A 100 x 100 rectangle centred at the screen point.
    engine::SceneObject* MakeRect(const char* name, engine::Vector2 at, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&(parent ? parent : canvasObject)->GetTransform(), false);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // Both anchors sit in the parent's lower left corner, so the anchored position counts from
        // there; directly under the canvas, {270, 480} is the middle of the screen.
        rt->AnchorMin({0, 0});
        rt->AnchorMax({0, 0});
        rt->SizeDelta({100, 100});
        rt->AnchoredPosition(at);
        return o;
    }

    /// A rectangle over the whole screen, so that its children's positions are screen points.
    engine::SceneObject* MakeFullScreen(const char* name) {
        auto* o = MakeRect(name, {0, 0});
        auto* rt = static_cast<engine::RectTransform*>(&o->GetTransform());
        rt->AnchorMax({1, 1});
        // With stretched anchors the size delta is added to the parent's size, so the 100 x 100
        // left by MakeRect would give 640 x 1060 instead of 540 x 960.
        rt->SizeDelta({0, 0});
        rt->Pivot({0, 0});
        return o;
    }

    /// An object with an image, a UI button and an animator playing the button controller.
    engine::SceneObject* MakeButtonObject(const char* name, engine::Vector2 at, engine::SceneObject* parent = nullptr) {
        auto* o = MakeRect(name, at, parent);
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>();
        // Loaded on first use and then shared by all buttons of the test; the animators get a
        // plain pointer while the fixture keeps ownership.
        if (!buttonController) buttonController = LoadController("button.controller.json");
        o->AddComponent<engine::Animator>()->Controller(buttonController.get());
        return o;
    }

    void Press(engine::Vector2 p) {
        engine::InputSystem::Current().PointerDown(p);
        engine.RunFrame();
    }
    void Move(engine::Vector2 p) {
        engine::InputSystem::Current().PointerMove(p);
        engine.RunFrame();
    }
    void Release(engine::Vector2 p) {
        engine::InputSystem::Current().PointerUp(p);
        engine.RunFrame();
    }
    // Takes two frames, with the press and the release each seen in a frame of its own.
    void Tap(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    void PressBackKey() {
        engine::InputSystem::Current().PressKey(engine::KeyCode::Escape);
        engine.RunFrame();
    }

    // The member shares its name with the namespace. Test bodies can use both, because a name
    // before :: is looked up only among namespaces, types and templates.
    engine::testing::TestEngine engine;
    engine::SceneObject* canvasObject = nullptr;
    engine::EventSystem* events = nullptr;
    BackButtonManager* back = nullptr;
    std::unique_ptr<engine::AnimatorController> buttonController;
};

}  // namespace uiparts_test
