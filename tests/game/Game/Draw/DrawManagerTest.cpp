/*
 * Plays pointer strokes over a full-screen input panel and checks the lines and paths that come
 * out of them. A press goes from the pointer helper through the panel to the draw manager, which
 * opens a stroke if a marker was hit; drags add points to that unit's line, and the end of the
 * stroke hands the path to the unit. Positions are written in world units and turned into pixels
 * by ScreenOf, so the camera and screen set-up must agree with its numbers. The boss stands at
 * (-1, 0) and the minion at (-1, -2) on the floor plane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplineContainer.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Utility/MeshGenerator/CircleMeshGenerator.h"
#include "framework/UI/InputPanel.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawLine.h"
#include "game/Game/Draw/DrawManager.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/Draw/SplinePlaneMesh.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "tests/framework/UI/PanelPointer.h"

using namespace engine;
using Project::Game::CameraController;
using Project::Game::GameManager;
using Project::Game::Draw::DrawLine;
using Project::Game::Draw::DrawManager;
using Project::Game::Draw::DrawStartPoint;
using Project::Game::Stage::StageManager;
using Project::Game::Unit::PlayerUnit;

namespace {

// A top-down orthographic camera over a 540 x 960 screen: 96 pixels per world unit, screen centre at the
// world origin, screen up along +z.
Vector2 ScreenOf(float x, float z) { return {270.0f + x * 96.0f, 480.0f + z * 96.0f}; }

// Builds a complete small scene for each test: camera, manager, a stage with two prisoners and
// their markers, the draw manager and the panel that feeds it.
class DrawManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Settings::Instance().Load("content/settings.json").empty());
        Settings::Instance().Apply(&test.Get());
        auto errors = Content::Mount("tests/game/fixtures");
        ASSERT_TRUE(errors.empty()) << errors.front();
        Screen::SetSize(540, 960);
        Camera::SetDefaultTargetSize(540, 960);

        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->GetTransform().Position({0, 10, 0});
        cameraObject->GetTransform().Rotation(Quaternion::Euler(90, 0, 0));
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->Orthographic(true);
        // Half the view height is 5 units, so 960 pixels span 10 units, which is where the 96 in
        // ScreenOf comes from. Change one and the other must follow.
        camera->OrthographicSize(5);
        auto* rig = SceneObject::Create("Camera Rig")->AddComponent<CameraController>();
        rig->_mainCamera.Reset(camera);
        auto* game = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        game->_cameraController.Reset(rig);

        stageHandle = Content::Load("Stages/DrawStage.prefab");
        SceneObject* stageObject = Instantiate(dynamic_cast<Template*>(stageHandle.WaitForCompletion()));
        ASSERT_NE(stageObject, nullptr);
        stage = stageObject->GetComponent<StageManager>();
        // Initialised before the manager receives the stage and before the prisoners are read from
        // it.
        stage->Init();
        game->Stage(stage);
        ASSERT_EQ(stage->PlayerUnits().size(), 2u);
        boss = stage->PlayerUnits()[0];
        minion = stage->PlayerUnits()[1];
        auto markers = stage->GetComponentsInChildren<DrawStartPoint>();
        ASSERT_EQ(markers.size(), 2u);
        // Markers and prisoners are paired by index, so both lists must come in the same order:
        // boss first, minion second.
        markers[0]->Initialize(nullptr, boss);
        markers[1]->Initialize(nullptr, minion);
        bossMarker = markers[0];

        draw = SceneObject::Create("Draw")->AddComponent<DrawManager>();
        lineHandle = Content::Load("Draw/DrawLine.prefab");
        // The line template has to be in place before the first stroke, which makes its line from
        // it.
        draw->_drawLineTemplate.Reset(dynamic_cast<Template*>(lineHandle.WaitForCompletion()));
        draw->Initialize();

        // The input panel covers the whole screen and reports what the unit manager would act on.
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* panelObject = SceneObject::Create("InputPanel");
        panelObject->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rect = panelObject->AddComponent<RectTransform>();
        rect->AnchorMin({0, 0});
        rect->AnchorMax({1, 1});
        rect->SizeDelta({0, 0});
        panel = panelObject->AddComponent<MyLib::UI::InputPanel>();
        pointer.Use(panel);
        panel->Init(nullptr, nullptr);
        // A stroke starts only when the press hits a marker. Drags and releases are passed on
        // without a check, so the draw manager itself has to ignore them when no stroke is open.
        panel->OnInputDown = [this](const Vector2& p) {
            if (draw->CheckTouchDrawUnit(p)) draw->StartDraw(p);
        };
        panel->OnInputDrag = [this](const Vector2& p) { draw->Drawing(p); };
        panel->OnInputUp = [this](const Vector2& p) { draw->EndDraw(p); };
        pointer.Frame();
    }

    // Gives an empty list for a unit without a path, so a size check fails cleanly where a direct
    // read would go through a null pointer.
    static std::vector<Vector3> Points(const PlayerUnit* unit) {
        return unit->Path() ? unit->Path()->Positions() : std::vector<Vector3>{};
    }
    DrawLine* BossLine() const { return draw->GetLine(boss); }

    // Declared first on purpose of order: members are built from top to bottom, and the pointer
    // helper at the end takes the engine. Destruction runs the other way, so the asset handles are
    // gone before the engine is.
    engine::testing::TestEngine test;
    AssetHandle stageHandle;
    AssetHandle lineHandle;
    StageManager* stage = nullptr;
    PlayerUnit* boss = nullptr;
    PlayerUnit* minion = nullptr;
    DrawStartPoint* bossMarker = nullptr;
    DrawManager* draw = nullptr;
    MyLib::UI::InputPanel* panel = nullptr;
    testsupport::PanelPointer pointer{test};
};

// Compares each axis on its own with a tolerance of 0.001, because the points have been through
// pixels and back.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(DrawManagerTest, StrokeStartsAtThePrisonerDropsShortMovesAndHandsThePathOverOnRelease) {
    // The press is 0.1 to the left of the prisoner and 0.05 above it, yet the first point is
    // expected at (-1, 0): a path starts at the unit and not at the pointer.
    pointer.Press(ScreenOf(-1.1f, 0.05f));
    ASSERT_TRUE(draw->IsDrawing());
    pointer.Move(ScreenOf(-1.05f, 0.0f));  // 0.05 from the start: too short
    pointer.Move(ScreenOf(-0.5f, 0.0f));
    pointer.Move(ScreenOf(-0.45f, 0.0f));  // too short again
    ASSERT_NE(BossLine(), nullptr);
    // Four pointer events leave two points, the prisoner's position and the single move of 0.5
    // that was long enough.
    ASSERT_EQ(BossLine()->PathManager().PositionCount(), 2);
    ExpectNear(BossLine()->PathManager().Positions()[0], {-1, DrawLine::PositionY, 0});
    ExpectNear(BossLine()->PathManager().Positions()[1], {-0.5f, DrawLine::PositionY, 0});
    EXPECT_EQ(boss->Path(), nullptr) << "nothing is handed over before the release";

    // The release point is added without the distance test.
    pointer.Release(ScreenOf(-0.45f, 0.0f));
    EXPECT_FALSE(draw->IsDrawing());
    // The release lies just 0.05 from the last point, a distance that was refused twice as a drag.
    ASSERT_EQ(Points(boss).size(), 3u);
    ExpectNear(Points(boss)[2], {-0.45f, DrawLine::PositionY, 0});
    EXPECT_TRUE(bossMarker->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(BossLine()->_splineContainer->MainSpline().Count(), 3);
    ExpectNear(BossLine()->_endPoint->GetTransform()->Position(), Points(boss)[2]);
    EXPECT_TRUE(BossLine()->_startPoint->GetSceneObject()->ActiveSelf());
}

TEST_F(DrawManagerTest, TheRibbonGrowsWithEachKnotWhileTheStrokeIsDrawn) {
    pointer.Press(ScreenOf(-1, 0));
    ASSERT_NE(BossLine(), nullptr);
    engine::Mesh* ribbon = BossLine()->_splineMesh->Mesh();
    // With a single knot there may be no mesh yet, so the count starts from zero in that case. The
    // pointer is read again after each move for the same reason.
    size_t before = ribbon ? ribbon->Vertices().size() : 0;
    for (float z : {1.0f, 2.0f, 3.0f}) {
        pointer.Move(ScreenOf(-1, z));
        ribbon = BossLine()->_splineMesh->Mesh();
        ASSERT_NE(ribbon, nullptr) << z;
        EXPECT_GT(ribbon->Vertices().size(), before) << "rebuilt on the knot at z " << z << ", before the release";
        before = ribbon->Vertices().size();
    }
    EXPECT_EQ(boss->Path(), nullptr);
}

TEST_F(DrawManagerTest, APointNextToTheWallEndsTheStrokeWithThePathDrawnSoFar) {
    pointer.Press(ScreenOf(-1, 0));
    pointer.Move(ScreenOf(0.5f, 0));
    pointer.Move(ScreenOf(0.65f, 0));  // 0.15 on, and the probe above it reaches into the wall at x 0.7
    // The refused point ends the stroke during the drag itself: the path, made of the start and
    // the point at x 0.5, is handed over with no release at all.
    EXPECT_FALSE(draw->IsDrawing());
    ASSERT_EQ(Points(boss).size(), 2u);
    ExpectNear(Points(boss)[1], {0.5f, DrawLine::PositionY, 0});
    EXPECT_TRUE(bossMarker->GetSceneObject()->ActiveSelf());
    pointer.Move(ScreenOf(0.0f, 1.0f));
    pointer.Release(ScreenOf(0.0f, 1.0f));
    EXPECT_EQ(Points(boss).size(), 2u) << "later drags and the release add nothing";
}

TEST_F(DrawManagerTest, AReleaseOffTheDrawingAreaEndsWithThePointsSoFar) {
    pointer.Press(ScreenOf(-1, 0));
    pointer.Move(ScreenOf(-1, 1));
    // z 6 maps to pixel 480 + 6 * 96 = 1056, which is also above the 960 pixel screen. The two
    // points left are the start and the one at z 1.
    pointer.Release(ScreenOf(-1, 6));  // beyond the floor
    EXPECT_FALSE(draw->IsDrawing());
    EXPECT_EQ(Points(boss).size(), 2u);
}

TEST_F(DrawManagerTest, APressOnAMarkerWhileAStrokeIsOpenIsRefused) {
    pointer.Press(ScreenOf(-1, 0));
    ASSERT_TRUE(draw->IsDrawing());
    // Asks the manager directly, since the pointer is already held down. The spot is the minion's
    // marker, which would accept a press if no stroke were open.
    EXPECT_FALSE(draw->CheckTouchDrawUnit(ScreenOf(-1, -2)));
    EXPECT_EQ(draw->DrawingUnit(), boss);
}

TEST_F(DrawManagerTest, APressThatMissesEveryMarkerOpensNothing) {
    pointer.Press(ScreenOf(0, 2));
    EXPECT_FALSE(draw->IsDrawing());
    // A missed press must not leave an empty line behind for the unit either.
    EXPECT_EQ(draw->GetLine(boss), nullptr);
}

TEST_F(DrawManagerTest, ASecondStrokeReusesAndErasesThePrisonersLine) {
    pointer.Press(ScreenOf(-1, 0));
    pointer.Move(ScreenOf(-1, 1));
    pointer.Move(ScreenOf(-1, 2));
    pointer.Release(ScreenOf(-1, 2));
    // Both pointers are kept to show identity later: a second stroke has to reuse the line and the
    // path object, not replace them.
    DrawLine* first = BossLine();
    const auto* path = boss->Path();
    // The start, z 1 and z 2. The release falls on the last drag point and adds nothing to the
    // path.
    ASSERT_EQ(path->PositionCount(), 3);

    pointer.Press(ScreenOf(-1, 0));
    // The press alone erases the old stroke, before any drag: points and spline knots both fall
    // from 3 to 1.
    EXPECT_EQ(BossLine(), first);
    EXPECT_EQ(first->PathManager().PositionCount(), 1) << "only the prisoner's position is left";
    EXPECT_EQ(first->_splineContainer->MainSpline().Count(), 1);
    pointer.Release(ScreenOf(-1, 0));
    EXPECT_EQ(boss->Path(), path) << "the prisoner keeps the same path object";

    // Clearing empties the line and hides its two end marks but keeps the object, which is why it
    // can still be read below. HideLines then switches the object itself off.
    draw->ClearLine(boss);
    EXPECT_EQ(first->PathManager().PositionCount(), 0);
    EXPECT_FALSE(first->_startPoint->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(first->_endPoint->GetSceneObject()->ActiveSelf());
    draw->ClearLine(minion);  // no line: nothing happens

    draw->HideLines();
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
}

TEST_F(DrawManagerTest, EachPrisonerGetsItsOwnLine) {
    pointer.Press(ScreenOf(-1, -2));
    pointer.Move(ScreenOf(-0.5f, -2));
    pointer.Release(ScreenOf(-0.5f, -2));
    ASSERT_NE(draw->GetLine(minion), nullptr);
    // A line belongs to one prisoner and appears with that prisoner's first stroke, so the boss
    // has none here.
    EXPECT_EQ(draw->GetLine(boss), nullptr);
    // The release at the last drag point is dropped by the path, yet the spline still gains a knot there.
    EXPECT_EQ(Points(minion).size(), 2u);
    EXPECT_EQ(draw->GetLine(minion)->_splineContainer->MainSpline().Count(), 3);
    EXPECT_EQ(boss->Path(), nullptr);
}

}  // namespace
