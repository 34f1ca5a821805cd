#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "Runner.h"
#include "ScreenRects.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "framework/Managers/LocalCacheManager.h"
#include "framework/Utilities/ResolutionAdjustment.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Game/Stage/StageManager.h"

namespace {

namespace fs = std::filesystem;
using Project::Game::GameManager;

struct FitCase {
    const char* shape;
    int width;
    int height;
};

/// The floor's four top corners in the main camera's viewport once play has settled: (x, y) in 0..1.
struct Fit {
    bool measured = false;
    int screenWidth = 0;
    int screenHeight = 0;
    /// The start-up screen height the resolution adjustment remembered.
    int remembered = 0;
    std::array<engine::Vector3, 4> corners{};
    /// Where the floor and the goal are drawn, and every UI element the game screen draws over them (pixels).
    engine::Rect floorRect;
    engine::Rect goalRect;
    std::vector<std::pair<std::string, engine::Rect>> ui;
};

Fit MeasureFloor(const FitCase& c, const fs::path& dataDir) {
    app::CommandLine line;
    line.headless = true;
    line.dataDir = dataDir.string();
    line.contentDir = APP_CONTENT;
    line.frames = 20 * 60;
    line.width = c.width;
    line.height = c.height;
    app::RunHooks hooks;
    hooks.drawNothing = true;
    Fit fit;
    int playFrames = 0;
    hooks.afterFrame = [&] {
        GameManager* game = GameManager::ExistsInstance() ? GameManager::Instance() : nullptr;
        if (!game || !GameManager::IsInit() || game->State() != Project::Game::GameState::Play) return false;
        // Past the first blend into the default view.
        if (++playFrames < 180) return false;
        engine::Camera* camera = engine::Camera::Main();
        engine::SceneObject* floor = nullptr;
        for (engine::BoxCollider* box : game->Stage()->GetComponentsInChildren<engine::BoxCollider>()) {
            if (box->GetSceneObject()->Name() == "Floor") floor = box->GetSceneObject();
        }
        if (!camera || !floor) return true;
        const auto* box = floor->GetComponent<engine::BoxCollider>();
        const engine::Vector3 half = box->Size() * 0.5f;
        int i = 0;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const engine::Vector3 local(box->Center().x + sx * half.x, box->Center().y + half.y,
                                            box->Center().z + sz * half.z);
                fit.corners[i++] = camera->WorldToViewportPoint(floor->GetTransform().TransformPoint(local));
            }
        }
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vector3& p : fit.corners) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        fit.floorRect = engine::Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
        if (auto* goal = game->Stage()->GoalPoint()) {
            fit.goalRect = apptest::ScreenRectOf(*goal->GetSceneObject(), *camera);
        }
        for (engine::Graphic* graphic : engine::FindObjectsOfType<engine::Graphic>()) {
            if (!graphic->IsActiveAndEnabled() || graphic->Color().a <= 0.0f || !graphic->GetRectTransform()) continue;
            fit.ui.emplace_back(graphic->GetSceneObject()->Name(), apptest::ScreenRectOf(*graphic->GetRectTransform()));
        }
        fit.remembered = LocalCacheManager::Load<int>(ResolutionAdjustment::DefaultScreenHalfHeightTag, 0) * 2;
        fit.screenWidth = engine::Screen::Width();
        fit.screenHeight = engine::Screen::Height();
        fit.measured = true;
        return true;
    };
    EXPECT_EQ(app::Run(line, hooks), 0) << c.shape;
    return fit;
}

// The lens is fitted to the screen's shape: the whole floor shows on every portrait phone from 9:21 to 3:4 and
// in a landscape window, and a narrow phone is not left with a floor shrunk into its middle. The screen's UI is
// scaled with it, so it covers neither the floor nor the goal.
TEST(ScreenFitTest, TheWholeFloorShowsOnEveryScreenShape) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("screen-fit-" + std::to_string(::getpid()));
    const FitCase cases[] = {
        {"9:21", 1080, 2520}, {"9:20", 432, 960},  {"9:20", 1080, 2400},
        {"9:16", 1080, 1920}, {"3:4", 1536, 2048}, {"landscape 16:9", 1280, 720},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const Fit fit = MeasureFloor(c, dir);
        ASSERT_TRUE(fit.measured) << "play never settled, or there is no camera or floor";
        EXPECT_EQ(fit.screenWidth, c.width);
        EXPECT_EQ(fit.screenHeight, c.height);
        EXPECT_EQ(fit.remembered, c.height) << "the resolution adjustment runs on the persistent root";
        float left = 1.0f;
        float right = 0.0f;
        for (const engine::Vector3& p : fit.corners) {
            EXPECT_GT(p.z, 0.0f) << "a corner behind the camera";
            EXPECT_GE(p.x, 0.01f) << "cut off at the left";
            EXPECT_LE(p.x, 0.99f) << "cut off at the right";
            EXPECT_GE(p.y, 0.01f) << "cut off at the bottom";
            EXPECT_LE(p.y, 0.99f) << "cut off at the top";
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        if (c.width < c.height) {
            EXPECT_GT(right - left, 0.6f) << "the floor fills a portrait screen's width";
        }
        // The screen's labels and buttons lie beside the floor and the goal, never over them.
        EXPECT_GT(fit.goalRect.width, 0.0f) << "the goal is not drawn";
        EXPECT_GE(fit.ui.size(), 3u) << "the stage label, the settings button and its icon";
        for (const auto& [name, rect] : fit.ui) {
            EXPECT_FALSE(rect.Overlaps(fit.floorRect)) << name << " covers the floor";
            EXPECT_FALSE(rect.Overlaps(fit.goalRect)) << name << " covers the goal";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
