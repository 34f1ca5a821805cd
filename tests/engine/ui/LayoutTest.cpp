/*
 * Checks where rectangles end up, from anchors, pivots and sizes through canvas scaling, grids and
 * camera projection. Most tests build objects under the fixture's canvas, change a setting and
 * compare the resulting rectangle with one worked out by hand, measured from the bottom-left
 * corner with y upwards. Some changes must show at once and others only after a frame, so whether
 * a test runs a frame before it reads is part of what it checks. The fixture sets the screen to
 * 540 x 960, and without a scaler one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::uitest {
namespace {

using LayoutTest = UiFixture;

struct LayoutCase {
    const char* name;
    Place place;
    bool inPanel;  // child of the centred 200 x 100 panel instead of the canvas
    Rect atPhone;  // 1080 x 1920: scale 1, canvas 1080 x 1920
    Rect atTall;   // 540 x 1200: scale 0.5 by width, canvas 1080 x 2400
};

// The objects are made once and measured at both sizes, so the second pass also shows that a
// screen change moves existing rectangles. Match 0 scales by width alone: 540 / 1080 = 0.5, which
// makes the canvas 1200 / 0.5 = 2400 high.
TEST_F(LayoutTest, AnchorsPivotsAndSizes_GiveTheseScreenRectangles_AtTwoScreenSizes) {
    auto* scaler = canvasObject_->AddComponent<CanvasScaler>();
    scaler->UiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->ReferenceResolution({1080, 1920});
    scaler->MatchWidthOrHeight(0);
    // For the top-left case the pivot hangs at y 1920 - 30 = 1890, and a height of 50 puts the
    // lower edge at 1840. On the tall screen that is 2400 - 30 - 50 = 2320 canvas units, and scale
    // 0.5 gives 1160 pixels.
    const LayoutCase cases[] = {
        {"stretched over all",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         false,
         {0, 0, 1080, 1920},
         {0, 0, 540, 1200}},
        {"centred fixed size",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         false,
         {440, 910, 200, 100},
         {220, 575, 100, 50}},
        {"top-left corner, inset",
         {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}},
         false,
         {20, 1840, 100, 50},
         {10, 1160, 50, 25}},
        {"bottom bar stretched across",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}},
         false,
         {20, 10, 1040, 120},
         {10, 5, 520, 60}},
        {"right middle, pivot right",
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 80}},
         false,
         {990, 920, 80, 80},
         {495, 580, 40, 40}},
        {"left half of the panel",
         {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         true,
         {440, 910, 100, 100},
         {220, 575, 50, 50}},
        {"pivot off centre moves the rectangle",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {60, 40}},
         true,
         {540, 960, 60, 40},
         {270, 600, 30, 20}},
    };
    auto* panel = MakeRect("Panel", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    std::vector<SceneObject*> objects;
    // Panel cases count from the panel's own corner. Centred on 1080 x 1920 it starts at (440,
    // 910), so its left half runs from x 440 to 540.
    for (const auto& c : cases) objects.push_back(MakeRect(c.name, c.inPanel ? panel : canvasObject_, c.place));

    for (int size = 0; size < 2; ++size) {
        Screen::SetSize(size == 0 ? 1080 : 540, size == 0 ? 1920 : 1200);
        // Rectangles are read only after a frame has run with the new size.
        engine_.RunFrame();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            ExpectRect(ScreenRect(objects[i]), size == 0 ? c.atPhone : c.atTall,
                       std::string(c.name) + (size == 0 ? " at 1080 x 1920" : " at 540 x 1200"));
        }
    }
}

TEST_F(LayoutTest, Scaler_MatchBlendsWidthAndHeightOnALogScale) {
    auto* scaler = canvasObject_->AddComponent<CanvasScaler>();
    scaler->UiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->ReferenceResolution({1080, 1920});
    // Width ratio 0.5, height ratio 2: the log midpoint is 1.
    const struct {
        // The exponent of 2 runs from -1 at match 0 to 1 at match 1. Match 0.25 gives -1 + 0.25 *
        // 2 = -0.5, a scale of about 0.707, where a linear blend would give 0.875.
        float match;
        float expected;
    } cases[] = {{0, 0.5f}, {1, 2.0f}, {0.5f, 1.0f}, {0.25f, std::pow(2.0f, -0.5f)}};
    for (const auto& c : cases) {
        scaler->MatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFor(540, 3840), c.expected, 1e-5f) << "match " << c.match;
    }
    // Expand takes the smaller of the two ratios, 0.5, and Shrink the larger, 2. The match value
    // left over from the loop plays no part in either.
    scaler->MatchMode(ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler->ScaleFor(540, 3840), 0.5f, 1e-6f);
    scaler->MatchMode(ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler->ScaleFor(540, 3840), 2.0f, 1e-6f);
}

// No frame runs in this test, so each setter has to update the dependent values itself.
TEST_F(LayoutTest, ParentResize_MovesAnchoredChildrenAtOnce_AndLocalPositionWritesMoveTheAnchoredPosition) {
    auto* panel = MakeRect("Panel", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    auto* corner = MakeRect("Corner", panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
    auto& panelRect = static_cast<RectTransform&>(panel->GetTransform());
    auto& cornerRect = static_cast<RectTransform&>(corner->GetTransform());
    // The panel's pivot is its centre, so its top-right corner lies at half its size, (100, 50).
    // Growing it to 300 x 200 moves that corner to (150, 100).
    EXPECT_EQ(cornerRect.LocalPosition(), Vector3(100, 50, 0));
    panelRect.SizeDelta({300, 200});
    EXPECT_EQ(cornerRect.LocalPosition(), Vector3(150, 100, 0)) << "kept at the panel's top-right corner";
    EXPECT_EQ(cornerRect.AnchoredPosition(), Vector2(0, 0));

    cornerRect.LocalPosition({140, 90, 0});
    // The anchored position is the distance from the anchor: 140 - 150 and 90 - 100 both give -10.
    EXPECT_EQ(cornerRect.AnchoredPosition(), Vector2(-10, -10));
    cornerRect.LocalScale({2, 2, 1});
    EXPECT_EQ(cornerRect.AnchoredPosition(), Vector2(-10, -10)) << "scaling leaves the anchored position";
}

TEST_F(LayoutTest, FieldsWrittenDirectly_AreAppliedByTheNextFrame) {
    auto* o = MakeRect("Loaded", canvasObject_, {});
    auto& rt = static_cast<RectTransform&>(o->GetTransform());
    // As content does: members set without the setters.
    rt._anchorMin = {0, 0};
    rt._anchorMax = {0, 0};
    rt._pivot = {0, 0};
    rt._anchoredPosition = {10, 20};
    rt._sizeDelta = {30, 40};
    // Plain member writes trigger nothing, so the frame has to pick them up before the rectangle
    // is read.
    engine_.RunFrame();
    ExpectRect(ScreenRect(o), {10, 20, 30, 40}, "placed from its fields");
}

TEST_F(LayoutTest, SizeDeltaAndOffsets_AreTheSameRectangleSeenTwoWays) {
    auto* o = MakeRect("Bar", canvasObject_, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 50}, {-20, 40}});
    auto& rt = static_cast<RectTransform&>(o->GetTransform());
    // The lower offset is position minus size times pivot: 0 + 20 * 0.5 = 10 and 50 - 40 * 0.5 =
    // 30. The upper one adds the rest of the size, giving -10 and 70.
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 30));
    EXPECT_EQ(rt.OffsetMax(), Vector2(-10, 70));
    rt.OffsetMax({-30, 90});
    // The size is the upper offset minus the lower one: -30 - 10 = -40 and 90 - 30 = 60.
    EXPECT_EQ(rt.SizeDelta(), Vector2(-40, 60));
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 30)) << "the other corner stays";
    // Takes the final width, not a size delta. The anchors span the 540 wide canvas, so the delta
    // has to become 100 - 540 = -440.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.Rect().width, 100);
}

TEST_F(LayoutTest, Grid_PlacesActiveChildrenInCellsFromTheTopLeft) {
    // Hangs from the top-left corner of the 960 high screen, so the first row's lower edge is at
    // 960 - 50 = 910 and the next at 910 - 10 - 50 = 850.
    auto* content = MakeRect("Content", canvasObject_, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {250, 300}});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->CellSize({100, 50});
    grid->Spacing({20, 10});
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", content, {}));
    cells[1]->SetActive(false);
    engine_.RunFrame();
    // 250 wide holds two 100-wide cells with a 20 gap; the inactive one takes no cell.
    ExpectRect(ScreenRect(cells[0]), {0, 910, 100, 50}, "first");
    ExpectRect(ScreenRect(cells[2]), {120, 910, 100, 50}, "second");
    ExpectRect(ScreenRect(cells[3]), {0, 850, 100, 50}, "third, on the next row");
    ExpectRect(ScreenRect(cells[4]), {120, 850, 100, 50}, "fourth");
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->ConstraintCount(1);
    // The fourth active cell starts at 3 * (100 + 20) = 360, beyond the content's width of 250, so
    // a fixed row count does not wrap. No frame runs after the constraint is set.
    ExpectRect(ScreenRect(cells[4]), {360, 910, 100, 50}, "one row: pages left to right");
}

TEST_F(LayoutTest, CameraCanvas_FillsTheCameraView_AndScreenPointsMapIntoRectangles) {
    auto* camObject = SceneObject::Create("UI Camera");
    camObject->GetTransform().Position({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->Orthographic(true);
    cam->OrthographicSize(4.8f);
    canvas_->RenderMode(RenderMode::ScreenSpaceCamera);
    canvas_->WorldCamera(cam);
    canvas_->PlaneDistance(5);
    auto* panel = MakeRect("Panel", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    engine_.RunFrame();

    auto corners = static_cast<RectTransform&>(panel->GetTransform()).WorldCorners();
    // World corners are not pixels on a camera canvas, so they are projected first. Corner 0 is
    // the lower left and corner 2 the upper right.
    const Vector3 lowerLeft = cam->WorldToScreenPoint(corners[0]);
    const Vector3 upperRight = cam->WorldToScreenPoint(corners[2]);
    ExpectRect(Rect::MinMaxRect(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y), {170, 430, 200, 100},
               "projected panel", 0.05f);
    // The camera stands at z -10 and the plane is 5 in front of it.
    EXPECT_NEAR(corners[0].z, -5, 1e-4f) << "on the plane in front of the camera";

    auto& rt = static_cast<RectTransform&>(panel->GetTransform());
    // The point is the panel's lower-right corner on screen. Measured from the pivot at (270, 480)
    // it is (100, -50).
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {370, 430}, cam);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 100, 0.05f);
    EXPECT_NEAR(local->y, -50, 0.05f);
    // The panel covers x 170 to 370, so x 200 is inside and x 100 is to its left.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {200, 500}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {100, 500}, cam));
}

TEST_F(LayoutTest, OverlayCanvas_FollowsTheScreenSize) {
    Screen::SetSize(720, 1280);
    engine_.RunFrame();
    ExpectRect(ScreenRect(canvasObject_), {0, 0, 720, 1280}, "canvas");
    canvas_->ScaleFactor(2);
    // Applies the new scale without a frame: 720 / 2 = 360 and 1280 / 2 = 640.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas_->GetRectTransform()->Rect().Size(), Vector2(360, 640));
}

}  // namespace
}  // namespace engine::uitest
