/*
 * Drives one level's game manager from waking to the reload and checks its state, the UI and the
 * calls recorded by the SDK. SetUp builds and connects the scene, and WakeGame adds the manager
 * last, whose state then goes from Wait through Play to Result. A first start passes through the
 * fade-in and the SDK's start, while AsReloadedLevel prepares the shared data and the SDK so that
 * play begins at once. A stored record and that preparation have to come before WakeGame, because
 * the manager acts on them as it starts.
 */
#include "game/Game/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/UI/InputPanel.h"
#include "framework/UI/ScreenFade.h"
#include "framework/Utilities/BackButtonManager.h"
#include "game/Common/CommonDefine.h"
#include "game/Common/TemporaryData/TemporaryDataStore.h"
#include "game/Game/UI/GameResult.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/UnitManager.h"
#include "tests/game/Common/GameDataFixture.h"

namespace gamedata_test {
namespace {

using Project::Game::GameManager;
using Project::Game::GameState;
using Kind = engine::PublisherSdk::CallKind;

/// The scene "Main" of one level around a real load chain: screen with cover, input panel, stage label and
/// result panel, the unit manager, an event system and the back key; the game manager wakes last, as it would
/// once the scene's references are set.
class GameManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Mount(kFixtures);
        back = engine::SceneObject::Create("BackButton")->AddComponent<BackButtonManager>();
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        fade = Child(canvas, "Fade")->AddComponent<MyLib::UI::ScreenFade>();
        // The cover image shares the fade's object, so a test can read the fade's progress from
        // the image's alpha.
        cover = fade->GetSceneObject()->AddComponent<engine::Image>();
        panel = Child(canvas, "InputPanel")->AddComponent<MyLib::UI::InputPanel>();
        label = Child(canvas, "StageNumber")->AddComponent<engine::Text>();
        result = Child(canvas, "ResultSuccess")->AddComponent<Project::Game::UI::GameResult>();
        ui = engine::SceneObject::Create("UiManager")->AddComponent<Project::Game::UI::UiManager>();
        // The references are set by hand here, before the game manager wakes and uses the UI
        // through them.
        ui->_fade.Reset(fade);
        ui->_inputPanel.Reset(panel);
        ui->_stageNumberText.Reset(label);
        ui->_resultSuccess.Reset(result);
        units = engine::SceneObject::Create("UnitManager")->AddComponent<Project::Game::Unit::UnitManager>();
    }

    // Creates a UI object under the parent, with anchors from (0,0) to (1,1) so that its rectangle
    // spans the parent's.
    static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->AnchorMin({0, 0});
        rect->AnchorMax({1, 1});
        return o;
    }

    /// A later level of the process: the first fade-in is over and the SDK answers at once.
    void AsReloadedLevel() {
        director->TempData().Game().OnCompleteInitialize();
        // The delay has to be zero before Initialize starts the wait. The frame after it lets the
        // SDK become ready, which the assertion confirms.
        sdk().ReadyDelay(0.0f);
        sdk().Initialize();
        test.RunFrame();
        ASSERT_TRUE(sdk().IsReady());
    }

    // The object is inactive while the component is added, so the manager does not wake before _ui
    // and _unit are set. Activating it at the end is what starts the level.
    void WakeGame() {
        auto* o = engine::SceneObject::Create("GameManager");
        o->SetActive(false);
        game = o->AddComponent<GameManager>();
        game->_ui.Reset(ui);
        game->_unit.Reset(units);
        o->SetActive(true);
    }

    // Brings a reloaded level into play with the given stage number in the record; 2 stores
    // "_stg":2. The record is written before the manager wakes, so the level starts from that
    // number.
    void StartInPlay(int stored) {
        StoreRecord(R"({"_ver":"0.0.1","_stg":)" + std::to_string(stored) + "}");
        AsReloadedLevel();
        WakeGame();
        ASSERT_TRUE(test.RunUntil([&] { return game->State() == GameState::Play; }, 20));
    }

    // Presses Escape on the script's first frame and releases it on the next, then runs two more
    // frames after the script so that a reaction to the key can show.
    void PressBack() {
        engine::ScriptedInput script;
        script.AtFrame(0).KeyDown(engine::KeyCode::Escape).AtFrame(1).KeyUp(engine::KeyCode::Escape);
        engine::InputSystem::Current().Play(script);
        test.RunUntil([] { return engine::InputSystem::Current().ScriptFinished(); }, 10);
        test.RunFrames(2);
    }

    static engine::PublisherSdk& sdk() { return engine::PublisherSdk::Current(); }
    // Collects the level numbers of one kind of call in the order they were made. Comparing the
    // whole vector checks number and count together: {1} means exactly one call, for level 1.
    std::vector<std::int64_t> LevelsOf(Kind kind) const {
        std::vector<std::int64_t> levels;
        for (const auto& call : engine::PublisherSdk::Current().Calls()) {
            if (call.kind == kind) levels.push_back(call.level);
        }
        return levels;
    }

    // Plain pointers to components on the scene objects; the fixture does not delete them. SetUp
    // fills all but game, which WakeGame sets.
    BackButtonManager* back = nullptr;
    engine::EventSystem* events = nullptr;
    MyLib::UI::ScreenFade* fade = nullptr;
    engine::Image* cover = nullptr;
    MyLib::UI::InputPanel* panel = nullptr;
    engine::Text* label = nullptr;
    Project::Game::UI::GameResult* result = nullptr;
    Project::Game::UI::UiManager* ui = nullptr;
    Project::Game::Unit::UnitManager* units = nullptr;
    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, FirstStart_CoverFadesInThenWaitsForTheSdkWithDrawingLiveAndButtonsOff) {
    WakeGame();
    EXPECT_TRUE(fade->GetSceneObject()->ActiveSelf()) << "the first level starts behind the cover";
    EXPECT_FLOAT_EQ(cover->Color().a, 1.0f);

    // IsInit turns true while the fade-in still runs, so the checks below see a level that is
    // loaded but not yet playable.
    ASSERT_TRUE(test.RunUntil([&] { return GameManager::IsInit(); }, 20));
    EXPECT_EQ(game->State(), GameState::Wait);
    EXPECT_EQ(game->EventSystem(), events);
    EXPECT_FALSE(events->Enabled());
    EXPECT_FALSE(back->IsEnable());
    EXPECT_FALSE(director->TempData().Game().IsInitialize());
    EXPECT_EQ(sdk().CountOf(Kind::Initialize), 0) << "the SDK is started only after the fade-in";
    EXPECT_EQ(label->GetText(), "LEVEL 1");
    EXPECT_FALSE(result->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf());

    // The extra 0.05 s steps past the end of the fade, where the SDK is started.
    test.RunSeconds(GameManager::FadeInDuration + 0.05f);
    EXPECT_TRUE(director->TempData().Game().IsInitialize());
    EXPECT_EQ(sdk().CountOf(Kind::Initialize), 1);
    EXPECT_EQ(game->State(), GameState::Wait) << "the SDK is not ready yet";
    EXPECT_FALSE(events->Enabled());
    EXPECT_FALSE(back->IsEnable());
    EXPECT_TRUE(GameManager::IsInit()) << "drawing stays live while the SDK starts";

    // The SDK's delay counts from its start at the end of the fade, so this second wait is what
    // carries the level from Wait to Play.
    test.RunSeconds(engine::PublisherSdk::kDefaultReadyDelay + 0.05f);
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_TRUE(events->Enabled());
    EXPECT_TRUE(back->IsEnable());
    EXPECT_EQ(LevelsOf(Kind::LevelStarted), std::vector<std::int64_t>{1});
}

TEST_F(GameManagerTest, AGoalWhileWaitingForTheSdkEndsTheLevelOncePlayStarts) {
    WakeGame();
    test.RunSeconds(GameManager::FadeInDuration + 0.05f);
    ASSERT_EQ(game->State(), GameState::Wait);

    // Both goals arrive during Wait. The manager has to remember that a goal was reached without
    // showing a result yet, and without counting it twice.
    game->GameOver();
    game->GameOver();
    EXPECT_EQ(game->State(), GameState::Wait) << "no result before the SDK is ready";
    EXPECT_FALSE(result->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(sdk().CountOf(Kind::LevelCompleted), 0);

    test.RunSeconds(engine::PublisherSdk::kDefaultReadyDelay + 0.05f);
    EXPECT_EQ(game->State(), GameState::Result) << "the kept goal ends the level instead of leaving it stuck";
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(back->IsEnable());
    EXPECT_EQ(LevelsOf(Kind::LevelStarted), std::vector<std::int64_t>{1});
    EXPECT_EQ(LevelsOf(Kind::LevelCompleted), std::vector<std::int64_t>{1}) << "two goals, one result";
    // The two vectors above prove one call of each kind but not their order; the last entry of the
    // full call list does.
    const std::vector<engine::PublisherSdk::Call>& calls = sdk().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, Kind::LevelCompleted) << "the level is started before it is completed";
}

TEST_F(GameManagerTest, ReloadedLevel_StartsWithoutCoverAndPlaysAtOnce) {
    StoreRecord(R"({"_ver":"0.0.1","_stg":4})");
    AsReloadedLevel();
    WakeGame();
    EXPECT_FALSE(fade->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(test.RunUntil([&] { return GameManager::IsInit(); }, 20));
    EXPECT_EQ(game->State(), GameState::Play) << "Initialize went straight to play";
    // With the SDK ready before the manager wakes, there is nothing to wait for and no listener is
    // registered.
    EXPECT_EQ(sdk().CountOf(Kind::AddReadyListener), 0);
    EXPECT_EQ(LevelsOf(Kind::LevelStarted), std::vector<std::int64_t>{4});
    EXPECT_EQ(label->GetText(), "LEVEL 4") << "the ever-growing number, while the first template plays again";
    // The label keeps the stored number 4, while the stage itself is chosen separately and comes
    // out as "Alley".
    EXPECT_EQ(StageName(), "Alley");
    EXPECT_EQ(game->Stage(), loader->Stage());
}

TEST_F(GameManagerTest, Goal_ShowsTheResultOnceAndTellsTheSdkTheStageBeforeAdvancing) {
    StartInPlay(2);
    game->GameOver();
    EXPECT_EQ(game->State(), GameState::Result);
    EXPECT_FALSE(back->IsEnable()) << "the back key serves only play";
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf()) << "no drawing after the goal";
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    // The goal already starts loading the next stage, before the OK button is pressed.
    EXPECT_EQ(loader->NextStageLoadState(), Project::Common::GameResourceLoader::NextLoadState::Loading);

    game->GameOver();
    EXPECT_EQ(LevelsOf(Kind::LevelCompleted), std::vector<std::int64_t>{2}) << "a second goal is ignored";
}

// One round of the OK button test: the stage number in the record before the level, and the one
// expected after the button.
struct NextCase {
    int stored;
    int saved;
};

TEST_F(GameManagerTest, OkButton_SavesTheNextStageAndStopsTheLevelForTheReload) {
    // 1 becomes 2 and 3 becomes 4, but 99999999 is the upper limit and stays as it is instead of
    // growing by one.
    for (const NextCase& c : std::vector<NextCase>{{1, 2}, {3, 4}, {99999999, 99999999}}) {
        SCOPED_TRACE("stored stage " + std::to_string(c.stored));
        // Clears the record held in memory, so that the round starts from the one StartInPlay
        // stores and not from the previous round's result.
        director->SaveData().Game().Data(nullptr);
        StartInPlay(c.stored);
        game->GameOver();
        result->OnClickOkButton();
        // With the event system off, the button cannot be clicked again while the reload is
        // pending.
        EXPECT_FALSE(events->Enabled());
        EXPECT_EQ(Record().Stage(), c.saved);
        // Checks the stored text as well as the record in memory, so the new number must really
        // have been written before the reload.
        EXPECT_NE(StoredRecordJson().find("\"_stg\":" + std::to_string(c.saved)), std::string::npos);
        // IsInit going back to false is the sign that the level was stopped. It may take a while,
        // since the next stage has to finish loading first.
        ASSERT_TRUE(test.RunUntil([] { return !GameManager::IsInit(); }, 60)) << "the reload follows the preload";
        // back() picks this round's call even if earlier rounds left entries. The level reported
        // is the one just played, not the one saved for next time.
        EXPECT_EQ(LevelsOf(Kind::LevelCompleted).back(), c.stored);

        // SetUp runs once for all three rounds, so the loop undoes what a round changed: the
        // manager goes, the event system is enabled again and the panel hidden by the goal is
        // shown.
        engine::Destroy(game->GetSceneObject());
        LeaveLevel();
        events->Enabled(true);
        panel->GetSceneObject()->SetActive(true);
    }
}

TEST_F(GameManagerTest, BackKey_OpensTheExitDialogOnlyInPlay) {
    // The first level, still waiting for the SDK: the back key is off.
    WakeGame();
    ASSERT_TRUE(test.RunUntil([&] { return GameManager::IsInit(); }, 20));
    PressBack();
    EXPECT_FALSE(
        test.Logs().Contains(std::string(Project::Common::CommonDefine::ApplicationExitConfirmDialogSceneName)));

    // Covers the fade and the SDK's delay in one run, with 0.1 s to spare, so the same level is
    // now in Play.
    test.RunSeconds(GameManager::FadeInDuration + engine::PublisherSdk::kDefaultReadyDelay + 0.1f);
    ASSERT_EQ(game->State(), GameState::Play);
    PressBack();
    EXPECT_TRUE(test.Logs().Contains(std::string(Project::Common::CommonDefine::ApplicationExitConfirmDialogSceneName)))
        << "its scene was asked for (this fixture has none)";
}

}  // namespace
}  // namespace gamedata_test
