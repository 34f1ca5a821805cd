/*
 * Builds the scene of one level in code and plays it with scripted touches for the scenario tests.
 * The constructor creates the camera, panel and managers and sets the pointers between them; Start
 * loads a stage, initialises it and switches to play. Stroke and Tap both go through Play, which
 * feeds the input system and runs frames until the script is done. Find, Prisoner and Officer
 * search below the stage, so Start has to succeed before they are called.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/InputPanel.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawLine.h"
#include "game/Game/Draw/DrawManager.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"
#include "game/Game/Unit/UnitManager.h"

namespace scenario {

/// Drives the unit manager the way the game flow does once a level is initialised: the input poll each frame,
/// the units on each physics step.
class LevelDriver : public engine::Behaviour {
public:
    void Update() override {
        // AddComponent creates the driver before its unit pointer is set, so both methods check
        // the pointer first.
        if (unit) unit->UpdateMain();
    }
    void PhysicsStep() override {
        if (unit) unit->UpdatePhysics();
    }
    engine::Ptr<Project::Game::Unit::UnitManager> unit;
};

/// The scene "Main" of one level, built from the scenario fixtures: a top-down orthographic camera over a
/// 540 x 960 screen (96 pixels per world unit, the world origin at the screen centre, +z up the screen), a
/// full-screen input panel, the drawing and unit managers, and a stage template loaded by address.
struct LevelWorld {
    static constexpr float kFrame = 1.0f / 60.0f;
    // 960 pixels of height show 10 world units, twice the orthographic size of 5, which gives 96.
    // The screen size, the camera size and ScreenOf have to change together with it.
    static constexpr float kPixelsPerUnit = 96.0f;

    // Declared first, so the engine is constructed before the other members and destroyed after
    // them, the asset handles included.
    engine::testing::TestEngine test{kFrame};
    engine::Scene* scene = nullptr;
    Project::Game::GameManager* game = nullptr;
    Project::Game::CameraController* camera = nullptr;
    MyLib::UI::InputPanel* panel = nullptr;
    Project::Game::Draw::DrawManager* draw = nullptr;
    Project::Game::Unit::UnitManager* units = nullptr;
    Project::Game::Stage::StageManager* stage = nullptr;
    std::vector<engine::AssetHandle> handles;

    LevelWorld() {
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor;
        // setup goes on after a failure.
        EXPECT_TRUE(engine::Settings::Instance().Load("content/settings.json").empty());
        engine::Settings::Instance().Apply(&test.Get());
        auto errors = engine::Content::Mount("tests/scenarios/fixtures");
        // front() on an empty vector is undefined, hence the test before it is read for the
        // message.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        engine::Screen::SetSize(540, 960);
        engine::Camera::SetDefaultTargetSize(540, 960);
        scene = &test.Get().Scenes().CreateScene("Main");
        test.Get().Scenes().SetActiveScene(scene);

        auto* cameraObject = engine::SceneObject::Create("Main Camera", scene);
        cameraObject->GetTransform().Position({0, 10, 0});
        // Pitched by 90 degrees, the camera at height 10 looks straight down, so world x and z map
        // to screen x and y without perspective, as ScreenOf assumes.
        cameraObject->GetTransform().Rotation(engine::Quaternion::Euler(90, 0, 0));
        auto* mainCamera = cameraObject->AddComponent<engine::Camera>();
        mainCamera->Orthographic(true);
        mainCamera->OrthographicSize(5);
        camera =
            engine::SceneObject::Create("CameraController", scene)->AddComponent<Project::Game::CameraController>();
        camera->_mainCamera.Reset(mainCamera);

        auto* canvas = engine::SceneObject::Create("Canvas", scene);
        canvas->AddComponent<engine::Canvas>();
        auto* panelObject = engine::SceneObject::Create("InputPanel", scene);
        panelObject->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rect = panelObject->AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, so a
        // stroke can start anywhere on the screen.
        rect->AnchorMin({0, 0});
        rect->AnchorMax({1, 1});
        rect->SizeDelta({0, 0});
        panel = panelObject->AddComponent<MyLib::UI::InputPanel>();
        auto* ui = engine::SceneObject::Create("UiManager", scene)->AddComponent<Project::Game::UI::UiManager>();
        ui->_inputPanel.Reset(panel);

        draw = engine::SceneObject::Create("DrawManager", scene)->AddComponent<Project::Game::Draw::DrawManager>();
        draw->_drawLineTemplate.Reset(dynamic_cast<engine::Template*>(Load("Draw/DrawLine.prefab")));
        units = engine::SceneObject::Create("UnitManager", scene)->AddComponent<Project::Game::Unit::UnitManager>();
        units->_draw.Reset(draw);

        game = engine::SceneObject::Create("GameManager", scene)->AddComponent<Project::Game::GameManager>();
        game->_cameraController.Reset(camera);
        game->_ui.Reset(ui);
        game->_unit.Reset(units);
        engine::SceneObject::Create("LevelDriver", scene)->AddComponent<LevelDriver>()->unit.Reset(units);
    }

    // Waits for the asset and returns it as a plain Object; callers cast it to the type they need.
    // The handle stays in the list for as long as the world lives.
    engine::Object* Load(const std::string& address) {
        handles.push_back(engine::Content::Load(address));
        return handles.back().WaitForCompletion();
    }

    /// Instantiates the stage and initialises the level; play starts at once (the SDK is taken as ready).
    void Start(const std::string& stageAddress) {
        auto* stageTemplate = dynamic_cast<engine::Template*>(Load(stageAddress));
        ASSERT_NE(stageTemplate, nullptr) << stageAddress;
        engine::SceneObject* root = engine::Instantiate(stageTemplate);
        ASSERT_NE(root, nullptr);
        // The StageManager is looked up on the template's root object, so it has to sit there and
        // not on a child.
        stage = root->GetComponent<Project::Game::Stage::StageManager>();
        ASSERT_NE(stage, nullptr);
        game->Stage(stage);
        stage->Init();
        units->Init();
        panel->Init(nullptr, nullptr);
        // Play is set only after the stage, the units and the panel are initialised, in that
        // order; one frame then runs before the test acts.
        game->State(Project::Game::GameState::Play);
        test.RunFrame();
    }

    // The origin falls on the screen centre, (270, 480). Ground point (1.5, -3.5) becomes (270 +
    // 144, 480 - 336) = (414, 144).
    static engine::Vector2 ScreenOf(float x, float z) {
        return {270.0f + x * kPixelsPerUnit, 480.0f + z * kPixelsPerUnit};
    }

    /// A finger stroke through the ground points (x, z): pressed on the first, moved to each next one over
    /// `framesPerLeg` frames, released on the last; runs until the script has been polled.
    void Stroke(const std::vector<engine::Vector2>& ground, int framesPerLeg = 6) {
        engine::ScriptedInput script;
        int frame = 0;
        // Each Vector2 carries the ground z in its y. The list must not be empty, as front() and
        // back() are read without a check.
        script.AtFrame(frame).Press(ScreenOf(ground.front().x, ground.front().y));
        for (size_t i = 1; i < ground.size(); ++i) {
            const engine::Vector2 from = ground[i - 1];
            const engine::Vector2 to = ground[i];
            for (int k = 1; k <= framesPerLeg; ++k) {
                // k starts at 1 and ends at framesPerLeg, so t reaches exactly 1 and each leg ends
                // on its point. Three points at 6 frames a leg give the press on frame 0, moves on
                // 1 to 12 and the release on 13.
                const float t = static_cast<float>(k) / static_cast<float>(framesPerLeg);
                script.AtFrame(++frame).Move(ScreenOf(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            }
        }
        script.AtFrame(++frame).Release(ScreenOf(ground.back().x, ground.back().y));
        Play(script);
    }

    // Press and release hit the same spot on neighbouring frames, so no move lies between them.
    void Tap(float x, float z) {
        engine::ScriptedInput script;
        script.AtFrame(0).Press(ScreenOf(x, z)).AtFrame(1).Release(ScreenOf(x, z));
        Play(script);
    }

    void Play(const engine::ScriptedInput& script) {
        engine::InputSystem::Current().Play(script);
        // The limit of 2000 bounds the wait; a stroke of seven points at the default pace releases
        // on frame 37.
        test.RunUntil([] { return engine::InputSystem::Current().ScriptFinished(); }, 2000);
        // The frame after the last step reaches the poll.
        test.RunFrame();
    }

    // Adding 0.5 rounds to the nearest frame. 0.7 s is 42 frames, but a float quotient slightly
    // below 42 would be cut to 41 without it.
    void Seconds(float seconds) { test.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    template <class T>
    T* Find(const std::string& name) const {
        for (T* found : stage->GetComponentsInChildren<T>(true)) {
            if (found->GetSceneObject()->Name() == name) return found;
        }
        // A function that returns a value cannot use ASSERT, so a missing name is recorded as a
        // failure and the caller gets null.
        ADD_FAILURE() << "no " << name << " on the stage";
        return nullptr;
    }

    Project::Game::Unit::PlayerUnit* Prisoner(const std::string& name) const {
        return Find<Project::Game::Unit::PlayerUnit>(name);
    }
    Project::Game::Unit::RivalUnit* Officer(const std::string& name) const {
        return Find<Project::Game::Unit::RivalUnit>(name);
    }
    // A null unit or one without a path gives an empty list, so check the size before reading its
    // ends.
    std::vector<engine::Vector3> PathOf(const Project::Game::Unit::PlayerUnit* unit) const {
        return unit && unit->Path() ? unit->Path()->Positions() : std::vector<engine::Vector3>{};
    }
};

}  // namespace scenario
