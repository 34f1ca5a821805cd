/*
 * Gives the UI tests a ready canvas and event system, helpers that build rectangles, and pointer
 * gestures that run the engine. Each gesture call queues one input and then runs one frame, so its
 * effects can be read as soon as it returns.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

// Filled by position in brace lists, so the order of the fields matters. The size is added to the
// span between the anchors: {0, 0} on anchors 0 to 1 fills the parent, and -40 across a 1080 wide
// one leaves 1040.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
};

/// A headless engine with an overlay canvas filling a 540 x 960 screen and an event system.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again for every test, because some change the screen size.
        Screen::SetSize(540, 960);
        canvasObject_ = SceneObject::Create("Canvas");
        canvas_ = canvasObject_->AddComponent<Canvas>();
        eventObject_ = SceneObject::Create("EventSystem");
        events_ = eventObject_->AddComponent<EventSystem>();
    }

    static SceneObject* MakeRect(const char* name, SceneObject* parent, const Place& p) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        // From here on the object's transform is this RectTransform, which ScreenRect's cast
        // relies on.
        auto* rt = o->AddComponent<RectTransform>();
        rt->AnchorMin(p.anchorMin);
        rt->AnchorMax(p.anchorMax);
        rt->Pivot(p.pivot);
        rt->SizeDelta(p.size);
        rt->AnchoredPosition(p.position);
        return o;
    }

    Image* MakeImage(const char* name, SceneObject* parent, const Place& p, bool raycastTarget = true) {
        auto* image = MakeRect(name, parent, p)->AddComponent<Image>();
        image->RaycastTarget(raycastTarget);
        return image;
    }

    // The cast is unchecked, so the object must have a RectTransform. World units equal pixels
    // only on an overlay canvas.
    static Rect ScreenRect(SceneObject* o) {
        auto corners = static_cast<RectTransform&>(o->GetTransform()).WorldCorners();
        return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }

    void Press(Vector2 p) {
        InputSystem::Current().PointerDown(p);
        engine_.RunFrame();
    }
    void Move(Vector2 p) {
        InputSystem::Current().PointerMove(p);
        engine_.RunFrame();
    }
    void Release(Vector2 p) {
        InputSystem::Current().PointerUp(p);
        engine_.RunFrame();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    engine::testing::TestEngine engine_;
    SceneObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
    SceneObject* eventObject_ = nullptr;
    EventSystem* events_ = nullptr;
};

// Each side is checked without stopping, so one failure shows all the sides that are off.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

}  // namespace engine::uitest
