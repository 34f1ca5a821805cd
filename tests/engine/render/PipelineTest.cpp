// The frame's drawing steps with the null backend: GUI events, captures, renderers' own work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// Draws in every event it gets, so a draw count of one per recorder shows that non-repaint events
// add nothing.
class GuiRecorder : public Behaviour {
public:
    std::vector<GuiEvent::Type> seen;
    Texture2D* texture = nullptr;
    void OnGui(GuiEvent& e) override {
        // The type is recorded before Use() changes it: the recorder that consumes the click logs
        // MouseDown, and the next one logs Used.
        seen.push_back(e.type);
        Gui::DrawTexture(Rect(0, 0, 10, 10), texture, Color::Red());
        if (e.type == GuiEvent::Type::MouseDown) e.Use();
    }
};

class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override { Graphics::UseNull(540, 960); }
    testing::TestEngine engine_;
};

TEST_F(PipelineTest, GuiPass_SendsLayoutAndRepaintEachFrame_AndALayoutBeforeEachInputEvent) {
    RenderPipeline::Get();
    Texture2D tex(2, 2);
    auto* a = SceneObject::Create("A")->AddComponent<GuiRecorder>();
    auto* b = SceneObject::Create("B")->AddComponent<GuiRecorder>();
    a->texture = b->texture = &tex;
    engine_.RunFrame();
    using T = GuiEvent::Type;
    EXPECT_EQ(a->seen, (std::vector<T>{T::Layout, T::Repaint}));
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 2) << "drawing counts only in repaint events";
    a->seen.clear();
    b->seen.clear();
    // The posted event waits for the next frame. That frame sends its own Layout, then a second
    // Layout paired with the click, then the click, then Repaint.
    GuiEvent down;
    down.type = T::MouseDown;
    Gui::PostEvent(down);
    engine_.RunFrame();
    EXPECT_EQ(a->seen, (std::vector<T>{T::Layout, T::Layout, T::MouseDown, T::Repaint}));
    EXPECT_EQ(b->seen, (std::vector<T>{T::Layout, T::Layout, T::Used, T::Repaint})) << "A used the event";
    // The current event exists just while events are being handed out; after the frame it is null
    // again.
    EXPECT_EQ(GuiEvent::Current(), nullptr);
}

TEST_F(PipelineTest, CaptureScreenshot_WritesAtTheEndOfTheFrame_InsideThePersistentFolder) {
    const testing::TempDir temp("capture-test");
    const std::filesystem::path dir = temp.Dir();
    PersistentData::SetOverride(dir.string());
    // Differs from the fixture's 540 x 960, so the picture's size below shows that the capture
    // follows the screen size set here.
    Screen::SetSize(120, 200);
    struct Asker : Behaviour {
        // Starts true so that the test fails if Update never reaches the capture request.
        bool existedDuringFrame = true;
        std::filesystem::path file;
        void Update() override {
            // Asks for one capture, in the frame counted as 1, which is the single frame the test
            // runs.
            if (Time::FrameCount() != 1) return;
            // The path is relative and lands under the overridden persistent folder. The test
            // never creates "shots", so the capture has to.
            ScreenCapture::CaptureScreenshot("shots/ScreenShot.png");
            existedDuringFrame = std::filesystem::exists(file);
        }
    };
    auto* asker = SceneObject::Create("Asker")->AddComponent<Asker>();
    asker->file = dir / "shots" / "ScreenShot.png";
    engine_.RunFrame();
    EXPECT_FALSE(asker->existedDuringFrame);
    ASSERT_TRUE(std::filesystem::exists(asker->file));
    std::ifstream in(asker->file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D shot;
    ASSERT_TRUE(shot.LoadImage(bytes));
    EXPECT_EQ(shot.Width(), 120);
    EXPECT_EQ(shot.Height(), 200);
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(asker->file.string() + ".tmp"));
}

TEST_F(PipelineTest, LineRenderer_BadIndex_IsRefused) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    // Valid indices are now 0 and 1, which makes index 2 the first one past the end.
    line->PositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(engine_.Logs().Contains(LogLevel::Error, "index 2"));
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_TRUE(line->GetPosition(1) == Vector3(1, 2, 3));
}

// Points are laid at x = 0, 0.12, 0.24, 0.36, 0.48 and 0.60, which makes 6: one step of 0.06 is
// under the minimum distance of 0.1, two steps are over it. The ten moves take about 0.17 s, less
// than the 0.5 s a point lasts, so none has expired when they are counted.
TEST_F(PipelineTest, TrailRenderer_KeepsPointsAsItMoves_AndDropsThemAfterItsTime) {
    auto* o = SceneObject::Create("Mover");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->Time(0.5f);
    trail->MinVertexDistance(0.1f);
    // Lays the first point at the origin before the object starts to move.
    engine_.RunFrame();
    for (int i = 1; i <= 10; ++i) {
        o->GetTransform().Position({0.06f * i, 0, 0});  // every other frame has moved far enough for a point
        engine_.RunFrame();
    }
    EXPECT_EQ(trail->PositionCount(), 6);
    EXPECT_TRUE(trail->GetPosition(1) == Vector3(0.12f, 0, 0));
    engine_.RunFrames(40);  // standing still for 0.66 s: only the point where it stands is left
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_TRUE(trail->GetPosition(0) == Vector3(0.6f, 0, 0));
    // With emitting off, the jump to x = 5 adds no point, and the one kept where the trail stood
    // expires as well, leaving zero.
    trail->Emitting(false);
    o->GetTransform().Position({5, 0, 0});
    engine_.RunFrames(40);
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace engine
