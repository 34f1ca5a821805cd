/*
 * Plays the shipped game inside the test process and checks wins, losses and their reasons, saved
 * progress, markers, views and the result screen. Play wraps one start: it builds a command line
 * for a data folder, hangs hooks on app::Run and gathers a Session; tests that need other options
 * call app::Run themselves. The hooks look at the live game between frames through its singletons,
 * and what they record is asserted once the run has ended. A data folder carries progress from one
 * start to the next, so independent starts get separate folder names. One test launches the
 * program as a process instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "Autoplay.h"
#include "CommandLine.h"
#include "Runner.h"
#include "ScreenRects.h"
#include "StrokeBook.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SaveData/RecordCipher.h"
#include "framework/UI/Button/AnimationButton.h"
#include "framework/UI/ScreenFade.h"
#include "game/Common/MasterData/StageMasterFile.h"
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"
#include "game/Common/UI/Dialog/DialogTimePause.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/Draw/SplinePlaneMesh.h"
#include "game/Game/GameManager.h"
#include "game/Game/Item/ItemBase.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/GameResult.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"
#include "game/Game/Unit/RivalUnitSwing.h"
#include "game/Game/Unit/UnitManager.h"
#include "game/Game/Unit/ViewArea.h"
#include "game/Testing/FreshStart.h"

namespace {

namespace fs = std::filesystem;
using app::LevelReport;
using app::StageStrokes;
using engine::PublisherSdk;
using Project::Game::GameManager;
using Project::Game::GameState;
using Project::Game::Unit::UnitState;

const std::string kContent = APP_CONTENT;

/// What one start of the game did, as a player and the tests see it.
struct Session {
    int status = -1;
    std::vector<LevelReport> levels;
    std::vector<PublisherSdk::Call> sdk;
    /// The stage label when the run ended.
    std::string label;
};

// Null stands for a game that has no manager yet, so hooks can ask from the first frame on.
GameManager* Game() { return GameManager::ExistsInstance() ? GameManager::Instance() : nullptr; }

// Callers use Game() unchecked straight after a true result: true implies that the manager exists,
// is set up and is in play.
bool Playable() {
    GameManager* game = Game();
    return game && GameManager::IsInit() && game->State() == GameState::Play;
}

/// The command line of a headless start of the shipped game on the data folder, as a new process would make it.
app::CommandLine FreshLine(const fs::path& dataDir) {
    app::CommandLine line;
    line.headless = true;
    line.dataDir = dataDir.string();
    line.contentDir = kContent;
    return line;
}

/// Starts the shipped game in this process, as a fresh start of the program on the data folder would.
/// Autoplays `levels` levels (none: runs until `until` says so, or 20 s of frames pass), from `stage` when it is
/// given (else from what the data folder holds), with `strokes` in place of the book when they are given.
Session Play(const fs::path& dataDir, long levels, int stage = 0, app::Autoplay::StrokeSource strokes = {},
             std::function<bool()> until = {}) {
    Session session;
    app::CommandLine line = FreshLine(dataDir);
    if (levels > 0) {
        line.autoplay = levels;
    } else {
        // 1200 frames, which is 20 s at 60 frames a second; it is the limit for a run whose until
        // never returns true.
        line.frames = 20 * 60;
    }
    app::RunHooks hooks;
    // The game's logic is what is under test; the frames need not be drawn.
    hooks.drawNothing = true;
    hooks.strokes = std::move(strokes);
    // The hooks hold references to locals of this function; that works because app::Run returns
    // before session goes out of scope.
    hooks.onLevel = [&](const LevelReport& level) { session.levels.push_back(level); };
    // With stage 0 the hook stays unset and the run goes on from the progress in the folder.
    // Otherwise the stage, captured by value, is written into the save once the run has started.
    if (stage > 0) hooks.onStarted = [stage] { unit_test::FreshStart::SaveStage(stage); };
    // until is installed for autoplays as well. There it can watch the frames, and it returns
    // false to leave the end of the run to the autoplay.
    hooks.afterFrame = std::move(until);
    // The calls and the label are copied while the game still stands. Any link from manager to
    // label may be missing at the end of a run; label then stays empty.
    hooks.beforeExit = [&] {
        session.sdk = PublisherSdk::Current().Calls();
        GameManager* game = Game();
        Project::Game::UI::UiManager* ui = game ? game->Ui() : nullptr;
        if (ui && ui->_stageNumberText) session.label = ui->_stageNumberText->GetText();
    };
    session.status = app::Run(line, hooks);
    return session;
}

// Keeps the order of the calls and their repeats, so a test can compare the result with an exact
// list such as 1, 2, 3.
std::vector<std::int64_t> LevelsHeard(const Session& session, PublisherSdk::CallKind kind) {
    std::vector<std::int64_t> levels;
    for (const PublisherSdk::Call& call : session.sdk) {
        if (call.kind == kind) levels.push_back(call.level);
    }
    return levels;
}

std::string Describe(const LevelReport& level) {
    std::ostringstream out;
    out << level.Line() << "; units:";
    for (const LevelReport::Unit& unit : level.units) {
        out << " " << unit.name << " state " << static_cast<int>(unit.state) << " at (" << unit.position.x << ", "
            << unit.position.z << ")" << (unit.moveEnd ? " road ended" : "");
    }
    return out.str();
}

/// The shipped stage list, read through the content as the game reads it.
std::vector<std::string> ShippedStages() {
    std::vector<std::string> names;
    // This engine lasts until the function returns, and the names are copied out before that. The
    // settings are loaded and applied before the content is mounted, the order the other readers
    // of content here follow too.
    engine::Engine engine;
    EXPECT_TRUE(engine::Settings::Instance().Load(kContent + "/settings.json").empty());
    engine::Settings::Instance().Apply(&engine);
    auto errors = engine::Content::Mount(kContent);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    engine::AssetHandle handle = engine::Content::Load("MasterData/StageData.asset", "dataAsset");
    handle.WaitForCompletion();
    const auto* list = handle.ResultAs<Project::Common::StageMasterFile>();
    EXPECT_NE(list, nullptr) << handle.Error();
    // EXPECT reports a null list but does not stop, and ASSERT needs a function that returns void;
    // so the pointer is tested again before use.
    if (list) {
        for (const auto& stage : list->DataList()) names.push_back(stage.TemplateName());
    }
    return names;
}

/// The stage number that plays the named template: its place in the shipped list, from 1; 0 when missing.
int StageNumber(const std::vector<std::string>& stages, const std::string& name) {
    const auto found = std::find(stages.begin(), stages.end(), name);
    EXPECT_NE(found, stages.end()) << "the stage list has no " << name;
    // A name at index 2 is stage 3. The 0 for a missing name is no stage to hand to Play, where it
    // would mean going on from the saved one, so callers check for it first.
    return found == stages.end() ? 0 : static_cast<int>(found - stages.begin()) + 1;
}

class AutoplayTest : public ::testing::Test {
protected:
    // Builds the path without touching the disk. A name used twice within a test gives the second
    // start the progress of the first.
    fs::path Dir(const std::string& name) const { return root / name; }

    engine::testing::TempDir temp{"autoplay"};
    const fs::path root{temp.Dir()};
};

TEST_F(AutoplayTest, EveryShippedStageWinsWithItsStroke) {
    const std::vector<std::string> stages = ShippedStages();
    ASSERT_FALSE(stages.empty());
    std::set<std::string> won;
    // Stage numbers run through the list in order, so stage n is the n-th entry.
    for (size_t i = 0; i < stages.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        Session s = Play(Dir("stage-" + std::to_string(number)), 1, number);
        ASSERT_EQ(s.levels.size(), 1u) << "stage " << number << " " << stages[i] << " was not played";
        const LevelReport& level = s.levels.front();
        EXPECT_EQ(level.templateName, stages[i]) << "stage " << number;
        EXPECT_TRUE(level.won) << "stage " << number << " " << stages[i] << ": " << Describe(level);
        EXPECT_EQ(s.status, 0) << stages[i];
        if (level.won) won.insert(level.templateName);
    }
    // Names are counted once on both sides, because the list may use a template for several
    // stages: A, B, A holds two names to win.
    EXPECT_EQ(won.size(), std::set<std::string>(stages.begin(), stages.end()).size());
}

/// The kinds of challenge a stage template holds, beyond a standing officer and walls.
struct StageKinds {
    bool police = false;
    bool patrol = false;
    bool swing = false;
    bool minion = false;
    bool pipe = false;
    // Each bool adds 1, so a stage with a patrol and a pipe counts 2. police is left out: it is
    // also true for a standing officer, which is no kind to learn.
    int Count() const { return patrol + swing + minion + pipe; }
};

std::vector<StageKinds> KindsOfShippedStages(const std::vector<std::string>& stages) {
    std::vector<StageKinds> kinds;
    engine::Engine engine;
    EXPECT_TRUE(engine::Settings::Instance().Load(kContent + "/settings.json").empty());
    engine::Settings::Instance().Apply(&engine);
    EXPECT_TRUE(engine::Content::Mount(kContent).empty());
    // A stage opened outside the game scene would hand over to it.
    engine.Scenes().SetActiveScene(&engine.Scenes().CreateScene("Main"));
    for (const std::string& name : stages) {
        engine::AssetHandle handle = engine::Content::Load("Stages/" + name + ".prefab", "template");
        auto* stageTemplate = dynamic_cast<engine::Template*>(handle.WaitForCompletion());
        EXPECT_NE(stageTemplate, nullptr) << name;
        StageKinds k;
        // A template that failed to load leaves k with all flags false, but k is still pushed
        // below, so kinds keeps one entry per stage at the same index.
        if (engine::SceneObject* root = stageTemplate ? engine::Instantiate(stageTemplate) : nullptr) {
            for (auto* officer : root->GetComponentsInChildren<Project::Game::Unit::RivalUnit>(true)) {
                k.police = true;
                // The swinging type is asked for first, so an officer counts either as swinging or
                // as a patrol; a stage gets both flags from two different officers.
                if (dynamic_cast<Project::Game::Unit::RivalUnitSwing*>(officer)) {
                    k.swing = true;
                } else if (officer->_type == Project::Game::Unit::EnemyUnitType::Move) {
                    k.patrol = true;
                }
            }
            for (auto* prisoner : root->GetComponentsInChildren<Project::Game::Unit::PlayerUnit>(true)) {
                k.minion = k.minion || prisoner->Type() == Project::Game::Unit::PlayerUnitType::Minion;
            }
            k.pipe = !root->GetComponentsInChildren<Project::Game::Item::ItemBase>(true).empty();
            engine::Destroy(root);
        }
        kinds.push_back(k);
    }
    return kinds;
}

// The order teaches before it combines: each kind of challenge (patrol, swinging officer, minion, pipe) first
// comes on a stage of its own, stages without police are early breathers, and the last stage combines kinds.
TEST_F(AutoplayTest, TheStageOrderShowsEachKindAloneBeforeCombiningIt) {
    const std::vector<std::string> stages = ShippedStages();
    const std::vector<StageKinds> kinds = KindsOfShippedStages(stages);
    ASSERT_EQ(kinds.size(), stages.size());
    // Gathers the kinds of the stages already passed. It is updated at the end of the loop body;
    // updated earlier, it would contain the current stage's own kinds and brandNew could never be
    // true.
    StageKinds seen;
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1) + " " + stages[i]);
        const StageKinds& k = kinds[i];
        const bool brandNew = (k.patrol && !seen.patrol) || (k.swing && !seen.swing) || (k.minion && !seen.minion) ||
                              (k.pipe && !seen.pipe);
        if (brandNew) {
            // A first pipe together with an already known patrol gives Count() 2 and fails, so a
            // new kind may not come with an old one either.
            EXPECT_EQ(k.Count(), 1) << "a new kind comes alone";
        }
        if (!k.police) {
            EXPECT_LT(i, 3u) << "a stage without police is a breather for the start";
        }
        seen.patrol |= k.patrol;
        seen.swing |= k.swing;
        seen.minion |= k.minion;
        seen.pipe |= k.pipe;
    }
    EXPECT_GE(kinds.back().Count(), 2) << "the finale combines what came before";
}

// One road that must lose: what names the case in failures, reason must occur within the report's
// reason text, and expect checks how the units stood at the end. stageName and the name inside
// strokes must agree, or the stage gets no stroke.
struct WrongStroke {
    const char* what;
    const char* stageName;
    StageStrokes strokes;
    const char* reason;
    std::function<void(const LevelReport&)> expect;
};

app::Stroke Of(const char* unit, std::vector<engine::Vector3> points) { return {unit, std::move(points)}; }

const LevelReport::Unit& UnitOf(const LevelReport& level, const char* name) {
    // The result is a reference, so the fallback for a missing unit is static and outlives the
    // call. Its Idle state may satisfy a later check, but the test has already failed at
    // EXPECT_NE.
    static const LevelReport::Unit none{"(none)", UnitState::Idle, {}, false};
    const LevelReport::Unit* unit = level.Find(name);
    EXPECT_NE(unit, nullptr) << name;
    return unit ? *unit : none;
}

TEST_F(AutoplayTest, WrongStrokesLoseTheWayTheStageTeaches) {
    // Road points are floor positions: x runs across from about -3 to 3, z along from -5.5 to 5.5,
    // y stays 0. The position bounds below tell a unit stopped at the intended obstacle from one
    // stopped too early or too late.
    const WrongStroke cases[] = {
        {"straight through the officer's view",
         "Sneak",
         {"Sneak", {Of("Boss", {{0, 0, 0}, {0, 0, 4}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found);
             // The road's first point is at z 0, so a stop below -1 means the boss was seen on the
             // first leg.
             EXPECT_LT(UnitOf(l, "Boss").position.z, -1.0f) << "stopped where it was seen, short of the officer";
         }},
        {"round the wall side: the road ends at the wall",
         "Sneak",
         {"Sneak", {Of("Boss", {{-2.6f, 0, -3}, {-2.6f, 0, -1.5f}, {-2.2f, 0, 0}, {-2, 0, 2}, {0, 0, 4}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             EXPECT_NE(boss.state, UnitState::Found);
             EXPECT_LT(boss.position.z, 0.0f) << "it stops at the wall, short of the way past it";
             // x -2.2 is the third point of the road, at z 0; a boss near it but still below z 0
             // was held on the way there, not at the road's drawn end.
             EXPECT_NEAR(boss.position.x, -2.2f, 0.5f) << "against the wall";
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Idle);
         }},
        {"lifted before the goal",
         "Sneak",
         {"Sneak", {Of("Boss", {{1.5f, 0, -3.5f}, {2.5f, 0, -2}, {2.6f, 0, 0}, {2.5f, 0, 2}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             // Within half a unit of the last drawn point, 2.5 and 2: the boss walked the whole
             // road, so the loss comes from where it was lifted and not from a wall.
             EXPECT_NEAR(boss.position.x, 2.5f, 0.5f);
             EXPECT_NEAR(boss.position.z, 2.0f, 0.5f);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Idle) << "out of sight all the way";
         }},
        {"straight at the goal: the road ends at the lower wall",
         "Patrol",
         {"Patrol", {Of("Boss", {{2.2f, 0, 4.3f}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             // The two bounds hold the stop between z -2 and -1. A lower stop would mean a road
             // cut too early, a higher one a road that runs through the wall.
             EXPECT_LT(boss.position.z, -1.0f) << "stopped in front of the wall";
             EXPECT_GT(boss.position.z, -2.0f) << "the road runs up to the wall";
             EXPECT_EQ(UnitOf(l, "PatrolOfficer").state, UnitState::Move) << "unseen, the patrol walks on";
         }},
        {"the boss alone through the lane meets the patrol",
         "Patrol",
         {"Patrol", {Of("Boss", {{-2.4f, 0, -0.5f}, {2.3f, 0, 1.5f}, {2.2f, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "PatrolOfficer").state, UnitState::Found);
             // The second leg runs from x -2.4 to 2.3; below 0 the boss is still on the left half
             // of the floor.
             EXPECT_LT(UnitOf(l, "Boss").position.x, 0.0f) << "seen down the lane from afar";
             EXPECT_EQ(UnitOf(l, "Minion").state, UnitState::Idle);
         }},
        {"waiting below the wall until the patrol has passed",
         "Patrol",
         {"Patrol",
          {Of("Boss", {{1.5f, 0, -3.5f},
                       {2.6f, 0, -2},
                       {1, 0, -1.6f},
                       {1, 0, -3.5f},
                       {2.6f, 0, -4},
                       {2.6f, 0, -2},
                       {-2, 0, -2},
                       {-2.4f, 0, -0.5f},
                       {-2.4f, 0, 1.6f},
                       {2.3f, 0, 1.6f},
                       {2.2f, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             // The early points circle below the wall to let time pass, and the lane is entered
             // from (-2.4, -0.5) onwards; so the boss meets an officer that is already on its way
             // back.
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             const LevelReport::Unit& officer = UnitOf(l, "PatrolOfficer");
             EXPECT_EQ(officer.state, UnitState::Found);
             EXPECT_LT(officer.position.x, -1.5f) << "the patrol turned back at the end of its round to watch the lane";
         }},
        {"the boss walks into its own minion",
         "Gang",
         {"Gang", {Of("Boss", {{-1.6f, 0, -3}, {-1.6f, 0, -2}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             // The road leads to x -1.6, so a stop above -1.2 is more than 0.4 short of its line.
             EXPECT_GT(boss.position.x, -1.2f) << "bumped before the end of its road";
             EXPECT_EQ(UnitOf(l, "Minion").state, UnitState::Idle);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Idle);
         }},
        {"the boss alone straight at the goal",
         "Gang",
         {"Gang", {Of("Boss", {{0, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found) << "the officer watching the gap";
             EXPECT_LT(UnitOf(l, "Boss").position.z, 0.35f) << "seen before the gap";
             EXPECT_EQ(UnitOf(l, "Minion").state, UnitState::Idle);
         }},
        {"straight across in front of the patrol",
         "Crossing",
         {"Crossing", {Of("Boss", {{0, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "PatrolOfficer").state, UnitState::Found);
             EXPECT_LT(UnitOf(l, "PatrolOfficer").position.x, 0.0f) << "caught while the patrol was still coming";
         }},
        {"straight at the goal across the long view",
         "Shadow",
         {"Shadow", {Of("Boss", {{2.2f, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Lookout").state, UnitState::Found);
             EXPECT_LT(UnitOf(l, "Boss").position.z, -2.5f) << "seen from far off, long before the wall";
         }},
        {"up the far side, away from the wall",
         "Shadow",
         {"Shadow", {Of("Boss", {{-2.8f, 0, -4.5f}, {-2.8f, 0, 4.9f}, {2.2f, 0, 4.9f}, {2.2f, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Lookout").state, UnitState::Found);
             EXPECT_LT(UnitOf(l, "Boss").position.x, -2.0f) << "the side without cover is watched too";
         }},
        {"into the gap while the swinging officer still looks at it",
         "Lighthouse",
         {"Lighthouse", {Of("Boss", {{0, 0, 0}, {0.6f, 0, 1.4f}, {2.2f, 0, 4.2f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "SwingOfficer").state, UnitState::Found);
             EXPECT_LT(UnitOf(l, "Boss").position.z, 0.35f) << "seen before the gap";
         }},
        {"along the middle of the corridor, in the officer's view",
         "Zigzag",
         {"Zigzag", {Of("Boss", {{2, 0, -2.6f}, {2, 0, 0}, {-2, 0, 0}, {-2, 0, 2.4f}, {1.5f, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found);
             // The corridor leg goes from x 2 to -2 at z 0, so above -1.5 the boss is caught
             // before its end.
             EXPECT_GT(UnitOf(l, "Boss").position.x, -1.5f) << "seen coming along the corridor";
         }},
        {"straight at the wall",
         "Detour",
         {"Detour", {Of("Boss", {{-1.5f, 0, 4.3f}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             EXPECT_LT(boss.position.z, -0.2f) << "the road stops in front of the wall";
             EXPECT_GT(boss.position.z, -1.0f) << "the road runs up to the wall";
         }},
        {"the boss goes alone while the minion stays behind",
         "Decoy",
         {"Decoy", {Of("Boss", {{-0.5f, 0, -1}, {-0.5f, 0, 1.5f}, {-2, 0, 4.5f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Minion").state, UnitState::Idle);
         }},
        {"at the officer's back without the pipe",
         "Pipe",
         {"Pipe", {Of("Boss", {{0, 0, 4.3f}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found) << "touched, not struck";
         }},
        {"the boss walks into a waiting minion",
         "Crowd",
         {"Crowd", {Of("Boss", {{-2, 0, -3.8f}, {-2, 0, 4.5f}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             // The minion's spot is the road's first point at x -2; the boss stops more than 0.3
             // before it.
             EXPECT_GT(boss.position.x, -1.7f) << "bumped before reaching the minion's spot";
             EXPECT_EQ(UnitOf(l, "LeftMinion").state, UnitState::Idle);
             EXPECT_EQ(UnitOf(l, "LeftOfficer").state, UnitState::Idle);
             EXPECT_EQ(UnitOf(l, "RightOfficer").state, UnitState::Idle);
         }},
    };
    const std::vector<std::string> stages = ShippedStages();
    int n = 0;
    for (const WrongStroke& c : cases) {
        SCOPED_TRACE(std::string(c.stageName) + ": " + c.what);
        const int number = StageNumber(stages, c.stageName);
        ASSERT_GT(number, 0);
        const StageStrokes strokes = c.strokes;
        // The strokes are captured by value and offered for their own stage; another name gets
        // nullopt, which means there is no stroke to draw. The counter gives the start a folder
        // without earlier progress.
        Session s = Play(Dir("wrong-" + std::to_string(++n)), 1, number, [strokes](const std::string& stage) {
            return stage == strokes._stage ? std::optional<StageStrokes>(strokes) : std::nullopt;
        });
        ASSERT_EQ(s.levels.size(), 1u);
        const LevelReport& level = s.levels.front();
        EXPECT_EQ(level.templateName, c.stageName);
        EXPECT_FALSE(level.won) << Describe(level);
        EXPECT_NE(level.reason.find(c.reason), std::string::npos) << Describe(level);
        EXPECT_NE(s.status, 0);
        // The checks above hold for all cases; the case's own function runs last, when the report
        // is known to be there.
        c.expect(level);
    }
}

/// The shipped stroke book, read through the content as the autoplay reads it.
std::vector<StageStrokes> ShippedBook() {
    engine::Engine engine;
    EXPECT_TRUE(engine::Settings::Instance().Load(kContent + "/settings.json").empty());
    engine::Settings::Instance().Apply(&engine);
    EXPECT_TRUE(engine::Content::Mount(kContent).empty());
    engine::AssetHandle handle = engine::Content::Load(app::StrokeBook::Address, "dataAsset");
    handle.WaitForCompletion();
    const auto* book = handle.ResultAs<app::StrokeBook>();
    EXPECT_NE(book, nullptr) << handle.Error();
    // Returned as a copy, since the loaded book cannot be counted on after the local engine is
    // gone.
    return book ? book->_stages : std::vector<StageStrokes>{};
}

/// Plays one stage with the given strokes in place of the book's.
LevelReport PlayWith(const fs::path& dataDir, int stage, const StageStrokes& strokes) {
    Session s = Play(dataDir, 1, stage, [strokes](const std::string& name) {
        return name == strokes._stage ? std::optional<StageStrokes>(strokes) : std::nullopt;
    });
    EXPECT_EQ(s.levels.size(), 1u);
    // A function with a result cannot use ASSERT, so a run without a report gives an empty one
    // instead of reading front() of an empty list.
    return s.levels.empty() ? LevelReport{} : s.levels.front();
}

// A road drawn by hand is never the book's exact one: every point of every book stroke moved by up to 0.3 units
// in any direction on the floor still wins most of the time, on every stage.
TEST_F(AutoplayTest, BookStrokesDrawnByAnUnsteadyHandStillWin) {
    const std::vector<std::string> stages = ShippedStages();
    const std::vector<StageStrokes> book = ShippedBook();
    constexpr int kTries = 12;
    constexpr float kReach = 0.3f;
    // The fixed seed repeats the same run of numbers, so a failure can be reproduced. All stages
    // draw from this one generator: a point added to an early stroke in the book shifts the
    // numbers of the later ones.
    std::mt19937 random(20270103u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int n = 0;
    for (const StageStrokes& entry : book) {
        const auto found = std::find(stages.begin(), stages.end(), entry._stage);
        if (found == stages.end()) continue;  // the benchmark's stage
        const int number = static_cast<int>(found - stages.begin()) + 1;
        int wins = 0;
        std::string losses;
        for (int t = 0; t < kTries; ++t) {
            StageStrokes shaken = entry;
            for (app::Stroke& stroke : shaken._strokes) {
                for (engine::Vector3& p : stroke._points) {
                    // Uniform over the disc of that radius.
                    const float r = kReach * std::sqrt(unit(random));
                    const float a = 2.0f * engine::Mathf::PI * unit(random);
                    p.x += r * std::cos(a);
                    p.z += r * std::sin(a);
                }
            }
            const LevelReport level = PlayWith(Dir("shaken-" + std::to_string(++n)), number, shaken);
            if (level.won) {
                ++wins;
            } else {
                losses += "\n  " + Describe(level);
            }
        }
        // Two losses in twelve are allowed per stage; the lost runs are listed with where their
        // units stood.
        EXPECT_GE(wins, 10) << entry._stage << " won " << wins << " of " << kTries << losses;
    }
}

// The floor's edge is no wall: a road along it, or one that strays off the floor and comes back, is drawn and
// walked like any other.
TEST_F(AutoplayTest, RoadsAlongOrPastTheFloorsEdgeWin) {
    // The floor's right edge is at x 3: the first road runs 0.05 inside it, the second goes 0.6
    // beyond it before it comes back.
    const struct {
        const char* what;
        std::vector<engine::Vector3> points;
    } roads[] = {
        {"along the right edge", {{2.95f, 0, -4}, {2.95f, 0, 4}, {0, 0, 4}}},
        {"off the floor and back", {{2.5f, 0, -3}, {3.6f, 0, -1.5f}, {3.6f, 0, 1.5f}, {2.5f, 0, 3}, {0, 0, 4}}},
    };
    const int sneak = StageNumber(ShippedStages(), "Sneak");
    ASSERT_GT(sneak, 0);
    int n = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const LevelReport level =
            PlayWith(Dir("edge-" + std::to_string(++n)), sneak, {"Sneak", {Of("Boss", road.points)}});
        EXPECT_TRUE(level.won) << Describe(level);
    }
}

/// The progress record's stored text, decrypted with the settings' record key.
std::string StoredRecord(const fs::path& dataDir) {
    std::ifstream in(dataDir / "Main_Data.nobri");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    // The match in m keeps iterators into this string, so it must be a named one that outlives m's
    // last use.
    const std::string file = text.str();
    // The record entry's value is itself JSON, escaped inside the file's JSON.
    if (!std::regex_search(file, m,
                           std::regex(R"re("tag":"GameData","data":"\{\\"target\\":\[\\"([A-Za-z0-9+/=]+)\\")re"))) {
        ADD_FAILURE() << "no GameData record in " << file;
        return {};
    }
    engine::Engine engine;  // the shipped settings hold the key
    EXPECT_TRUE(engine::Settings::Instance().Load(kContent + "/settings.json").empty());
    // Without the key the function fails the test and returns an empty text, on which the callers'
    // searches fail too.
    const auto key = engine::Settings::Instance().Get("recordKey");
    if (!key) {
        ADD_FAILURE() << "no record key in the settings";
        return {};
    }
    return MyLib::SaveData::RecordCipher(*key).Decrypt(m[1].str());
}

TEST_F(AutoplayTest, ThreeLevelsWonQuitAndStartedAgainContinueAtLevelFour) {
    const fs::path data = Dir("cycle");
    // The cover of the first start: opaque while the level is set up, gone once it is playable, and not
    // shown again when the scene reloads for the next level.
    float firstCover = -1.0f;
    // Below zero stands for not yet measured, here and in firstCover. coverAlpha also answers -1
    // while there is no cover to read, so an early frame without the scene does not count as the
    // first sample.
    float coverWhenPlayable = -1.0f;
    // Starts at 0 and takes the highest value seen, so a cover that shows for a single frame is
    // caught and a -1 during the scene's reload changes nothing.
    float coverAfterFirstResult = 0.0f;
    bool pastFirstResult = false;
    auto coverAlpha = [] {
        GameManager* game = Game();
        MyLib::UI::ScreenFade* fade = game && game->Ui() ? game->Ui()->Fade() : nullptr;
        engine::Image* cover = fade ? fade->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
        if (!cover) return -1.0f;
        // A hidden cover may still hold an alpha, yet it draws nothing, so it counts as 0.
        return cover->GetSceneObject()->ActiveInHierarchy() ? cover->Color().a : 0.0f;
    };
    Session one = Play(data, 3, 0, {}, [&] {
        const float alpha = coverAlpha();
        if (firstCover < 0.0f) firstCover = alpha;
        if (coverWhenPlayable < 0.0f && Playable()) coverWhenPlayable = alpha;
        if (Game() && Game()->State() == GameState::Result) pastFirstResult = true;
        if (pastFirstResult) coverAfterFirstResult = std::max(coverAfterFirstResult, alpha);
        return false;
    });
    ASSERT_EQ(one.levels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(one.levels[i].won) << Describe(one.levels[i]);
        EXPECT_EQ(one.levels[i].stage, i + 1);
    }
    EXPECT_EQ(one.status, 0);
    EXPECT_NEAR(firstCover, 1.0f, 1e-3f) << "the first start shows the cover over the set-up level";
    EXPECT_NEAR(coverWhenPlayable, 0.0f, 1e-3f) << "faded in by the time it is playable";
    EXPECT_NEAR(coverAfterFirstResult, 0.0f, 1e-3f) << "later levels come without the cover";
    EXPECT_EQ(LevelsHeard(one, PublisherSdk::CallKind::LevelStarted), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(LevelsHeard(one, PublisherSdk::CallKind::LevelCompleted), (std::vector<std::int64_t>{1, 2, 3}));

    // The second start uses the same folder and no stage, so level 4 can come from the saved
    // progress alone. Playable as until ends the run on the first playable frame: a level is
    // started, none completed.
    Session two = Play(data, 0, 0, {}, Playable);
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.label, "LEVEL 4");
    EXPECT_EQ(LevelsHeard(two, PublisherSdk::CallKind::LevelStarted), (std::vector<std::int64_t>{4}));
    EXPECT_TRUE(LevelsHeard(two, PublisherSdk::CallKind::LevelCompleted).empty());
    const std::string record = StoredRecord(data);
    EXPECT_NE(record.find("\"_stg\":4"), std::string::npos) << record;
}

// The markers of a stage with several prisoners pulse as one, and a marker shown again after a stroke joins
// the pulse instead of starting its own.
TEST_F(AutoplayTest, StartMarkersPulseTogetherAfterAStroke) {
    const int gang = StageNumber(ShippedStages(), "Gang");
    ASSERT_GT(gang, 0);
    int frames = 0;
    std::vector<float> phases;
    bool based = false;
    auto phase = [](const Project::Game::Draw::DrawStartPoint* marker) {
        // The fraction of the animation time: 2.3 gives 0.3. Markers that pulse together may be
        // whole units apart, which this leaves out.
        const float t = marker->GetAnimationTime();
        return t - std::floor(t);
    };
    Play(Dir("pulse"), 0, gang, {}, [&] {
        if (!Playable()) return false;
        auto* units = Game()->Unit();
        std::vector<Project::Game::Draw::DrawStartPoint*> markers =
            Game()->Stage()->GetComponentsInChildren<Project::Game::Draw::DrawStartPoint>(true);
        // A scene that has no second marker is given 600 playable frames before the run stops;
        // phases then stays empty and the assertion below names the cause.
        if (markers.size() < 2) return ++frames > 600;
        ++frames;
        // One marker is taken through a stroke of 37 frames, then has three frames to come back
        // before the phases are read at frame 50. A pulse begun anew at the end of the stroke
        // would show as a different phase.
        if (frames == 10) markers.front()->StartDraw();
        if (frames == 47) markers.front()->EndDraw();
        if (frames < 50) return false;
        based = units->_baseDrawStartPoint && units->_baseDrawStartPoint->GetSceneObject()->ActiveInHierarchy();
        // The base marker goes first, as the phase the others are compared with. If it is missing,
        // the last marker takes its place and based fails the test.
        phases.push_back(phase(units->_baseDrawStartPoint ? units->_baseDrawStartPoint.Get() : markers.back()));
        for (const auto* marker : markers) phases.push_back(phase(marker));
        return true;
    });
    EXPECT_TRUE(based) << "the scene gives the unit manager a running base marker";
    ASSERT_GE(phases.size(), 3u) << "the stage has two markers";
    for (size_t i = 1; i < phases.size(); ++i) EXPECT_NEAR(phases[i], phases[0], 0.02f) << "marker " << i;
}

// The start marker takes a press wherever its ring is drawn, out to the ring's outer edge at the widest of its
// pulse (0.65 from its centre), all the way round; a press well beside the ring starts nothing.
TEST_F(AutoplayTest, APressOnTheStartMarkersRingStartsAStroke) {
    const int sneak = StageNumber(ShippedStages(), "Sneak");
    ASSERT_GT(sneak, 0);
    int pressed = 0;
    std::vector<std::string> missed;
    // Starts true so that a run that never gets to the presses fails.
    bool besideStarts = true;
    Play(Dir("ring"), 0, sneak, {}, [&] {
        if (!Playable()) return false;
        Project::Game::Unit::UnitManager* units = Game()->Unit();
        const Project::Game::Unit::PlayerUnit* boss = units->MainPlayerUnit();
        const engine::Camera* camera = engine::Camera::Main();
        if (!boss || !boss->DrawStartPoint() || !camera) return false;
        const engine::Vector3 centre = boss->DrawStartPoint()->GetTransform()->Position();
        auto press = [&](float angle, float distance) {
            // The angle is measured from +z towards +x: 90 degrees lies at +x of the centre and
            // 270 at -x.
            const float a = angle * engine::Mathf::Deg2Rad;
            // On the ring's top face, where the finger lands on what it sees.
            const engine::Vector3 at = centre + engine::Vector3(distance * std::sin(a), 0.035f, distance * std::cos(a));
            const engine::Vector3 screen = camera->WorldToScreenPoint(at);
            const engine::Vector2 point(screen.x, screen.y);
            units->OnInputDown(point);
            // The question falls between down and up, while the finger is on the marker; lifting
            // it at once lets the next press begin anew.
            const bool started = units->IsTapping();
            units->OnInputUp(point);
            return started;
        };
        for (int angle = 0; angle < 360; angle += 30) {
            ++pressed;
            if (!press(static_cast<float>(angle), 0.65f)) missed.push_back(std::to_string(angle) + " degrees");
        }
        besideStarts = press(90.0f, 1.2f) || press(270.0f, 1.2f);
        return true;
    });
    EXPECT_EQ(pressed, 12) << "the level never became playable";
    // The message is built in the failing branch alone, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(missed.empty()) << "a press on the ring's outer edge misses at " << missed.front();
    EXPECT_FALSE(besideStarts) << "a press beside the ring starts a stroke";
}

// Drawn as the player sees it, the iron pipe stands out from the grey floor: a dark bar on a bright patch.
TEST_F(AutoplayTest, TheIronPipeStandsOutOnTheFloor) {
    const int stage = StageNumber(ShippedStages(), "Pipe");
    ASSERT_GT(stage, 0);
    const fs::path data = Dir("pipe");
    const fs::path shot = data / "pipe.png";
    // Sets up the run itself because Play turns drawing off, and this test needs the picture.
    app::CommandLine line = FreshLine(data);
    line.frames = 90;
    line.screenshot = shot.string();
    app::RunHooks hooks;
    hooks.onStarted = [stage] { unit_test::FreshStart::SaveStage(stage); };
    engine::Vector3 onScreen;
    hooks.afterFrame = [&] {
        GameManager* game = Game();
        if (!game || !game->Stage() || game->Stage()->Items().empty() || !engine::Camera::Main()) return false;
        // Overwritten on each frame that has a pipe and a camera, so after the run it holds the
        // position from the last such frame, to match the screenshot.
        onScreen =
            engine::Camera::Main()->WorldToViewportPoint(game->Stage()->Items().front()->GetTransform()->Position());
        return false;
    };
    ASSERT_EQ(app::Run(line, hooks), 0);
    engine::Texture2D picture;
    ASSERT_TRUE(apptest::LoadPng(shot, picture));
    ASSERT_GT(onScreen.z, 0.0f) << "the pipe was never placed";
    const float x = onScreen.x;
    // Viewport y grows upwards while the picture is measured from its top: 0.3 becomes 0.7.
    const float y = 1.0f - onScreen.y;
    auto luma = [](const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    // The window is 0.16 of the width and 0.1 of the height, about 86 by 96 pixels in a 540 by 960
    // picture. Some 8300 pixels are looked at, so 150 dark ones are about 2 percent and 400 bright
    // ones about 5.
    const int dark = apptest::CountPixels(picture, x - 0.08f, x + 0.08f, y - 0.05f, y + 0.05f,
                                          [&](const engine::Color& c) { return luma(c) < 0.3f; });
    const int bright = apptest::CountPixels(picture, x - 0.08f, x + 0.08f, y - 0.05f, y + 0.05f,
                                            [&](const engine::Color& c) { return luma(c) > 0.85f; });
    EXPECT_GT(dark, 150) << "the pipe itself";
    EXPECT_GT(bright, 400) << "the patch it lies on";
}

// Officers start apart, so each one's view reads on its own.
TEST_F(AutoplayTest, OfficersStartApart) {
    const std::vector<std::string> stages = ShippedStages();
    for (size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(stages[i]);
        float closest = 100.0f;
        Session s = Play(Dir("apart-" + std::to_string(i)), 1, static_cast<int>(i) + 1, {}, [&] {
            // Measures on the first playable frame: the distance falls below 99 and later frames
            // return here, so officers that walk towards one another do not count. A stage with
            // fewer than two officers gets 99.5, which passes.
            if (!Playable() || closest < 99.0f) return false;
            const auto officers = Game()->Stage()->RivalUnits();
            for (size_t a = 0; a < officers.size(); ++a) {
                for (size_t b = a + 1; b < officers.size(); ++b) {
                    closest = std::min(closest, engine::Vector3::Distance(officers[a]->GetTransform()->Position(),
                                                                          officers[b]->GetTransform()->Position()));
                }
            }
            if (officers.size() < 2) closest = 99.5f;
            return false;
        });
        ASSERT_EQ(s.levels.size(), 1u);
        EXPECT_GT(closest, 1.2f) << "two officers start almost on one another";
    }
}

// The close-up of a win leaves the OK button clear: neither the boss nor a minion nor an officer that a minion
// holds or the boss struck on the way stands in the button's screen region while the player reads the result, on
// any stage and at any screen shape the floor fits.
TEST_F(AutoplayTest, TheWinCloseUpLeavesTheOkButtonClear) {
    using Project::Game::Unit::UnitBase;
    const std::vector<std::string> stages = ShippedStages();
    struct Size {
        int width, height;
    };
    // Width over height goes from 0.43 at 1080x2520 to 1.78 at 1280x720, so both tall and wide
    // screens are covered.
    for (const Size size : {Size{540, 960}, Size{432, 960}, Size{1080, 2520}, Size{1536, 2048}, Size{1280, 720}}) {
        for (size_t i = 0; i < stages.size(); ++i) {
            SCOPED_TRACE(stages[i] + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            // The widths differ between the sizes, so width and stage index are enough to name a
            // folder of its own for the run.
            app::CommandLine line = FreshLine(Dir("ok-" + std::to_string(size.width) + "-" + std::to_string(i)));
            line.autoplay = 1;
            line.width = size.width;
            line.height = size.height;
            app::RunHooks hooks;
            // Regions are computed from transforms and the camera, so no frame has to be drawn.
            hooks.drawNothing = true;
            const int stage = static_cast<int>(i) + 1;
            hooks.onStarted = [stage] { unit_test::FreshStart::SaveStage(stage); };
            bool won = false;
            hooks.onLevel = [&](const LevelReport& level) { won = level.won; };
            int resultFrames = 0;
            int checked = 0;
            std::set<std::string> underOk;
            hooks.afterFrame = [&] {
                GameManager* game = Game();
                if (!game || !game->Stage() || !GameManager::IsInit() || game->State() != GameState::Result)
                    return false;
                // From the end of the blend into the goal view until the autoplay reads OK.
                if (++resultFrames < 20 || resultFrames > 55) return false;
                Project::Game::UI::GameResult* result = game->Ui()->_resultSuccess.Get();
                auto* ok = result ? dynamic_cast<engine::RectTransform*>(result->_okButton->GetTransform()) : nullptr;
                const engine::Camera* camera = engine::Camera::Main();
                // Ends the run early without counting the frame; the number of checks below then
                // comes out short.
                if (!ok || !camera) return true;
                const engine::Rect okRect = apptest::ScreenRectOf(*ok);
                std::vector<const UnitBase*> bystanders;
                for (auto* officer : game->Stage()->RivalUnits()) {
                    // Officers in another state are passed over: one that was neither grabbed nor
                    // struck may stand behind the button.
                    if (officer->State() == UnitState::Grab || officer->State() == UnitState::Strike)
                        bystanders.push_back(officer);
                }
                // The boss itself, and every minion.
                for (auto* prisoner : game->Stage()->PlayerUnits()) bystanders.push_back(prisoner);
                for (const UnitBase* unit : bystanders) {
                    // The body the unit's model draws, not its view fan or icons.
                    const auto* model = unit->GetComponentInChildren<engine::Animator>();
                    if (!model) continue;
                    const engine::Rect body = apptest::ScreenRectOf(*model->GetSceneObject(), *camera);
                    if (body.width > 0.0f && body.Overlaps(okRect)) underOk.insert(unit->GetSceneObject()->Name());
                }
                ++checked;
                return false;
            };
            ASSERT_EQ(app::Run(line, hooks), 0);
            EXPECT_TRUE(won);
            // At most 36 frames can be counted; more than 30 proves that an empty underOk rests on
            // real looks and not on a result that never showed.
            EXPECT_GT(checked, 30) << "the result was not read";
            EXPECT_TRUE(underOk.empty()) << *underOk.begin() << " stands under the OK button";
        }
    }
}

// What an officer's view and a swinging officer's range draw stays on the floor (6 x 11 about the origin) and
// lies on it, on every stage, at the start and while the officers move (a turning officer's mesh is a physics
// step behind its turn, hence the small margin).
TEST_F(AutoplayTest, EveryViewFanAndSwingArcStaysOnTheFloor) {
    const std::vector<std::string> stages = ShippedStages();
    for (size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(stages[i]);
        int frames = 0;
        int meshes = 0;
        size_t officers = 0;
        std::string spill;
        auto check = [&](const engine::Transform& at, const engine::Mesh* mesh, const std::string& what) {
            if (!mesh) return;
            ++meshes;
            for (const engine::Vector3& v : mesh->Vertices()) {
                const engine::Vector3 p = at.TransformPoint(v);
                // Half of 6 and 11 is 3 and 5.5; 0.08 is the margin for the step of delay. A later
                // offending point replaces an earlier one, as one is enough to fail.
                if (std::fabs(p.x) > 3.08f || std::fabs(p.z) > 5.58f || p.y > 0.1f) {
                    spill = what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                            std::to_string(p.z) + ")";
                }
            }
        };
        // The swing marker is lofted finely along its arc at half the view radius, not cut into a few straight legs.
        auto followArc = [&](const Project::Game::Unit::RivalUnit& officer,
                             Project::Game::Unit::SplinePlaneMesh& ribbon, const std::string& name) {
            const engine::Mesh* mesh = ribbon.Mesh();
            if (!mesh || mesh->Vertices().size() < 4) return;
            const engine::Vector3 at = officer.GetTransform()->Position();
            const float r = officer.ViewArea()->Radius() / 2.0f;
            engine::Vector3 last;
            // Vertices come in pairs, one on either edge of the ribbon; their middle is a point of
            // the centre line, taken relative to the officer.
            for (size_t v = 0; v + 1 < mesh->Vertices().size(); v += 2) {
                const engine::Vector3 c =
                    ribbon.GetTransform()->TransformPoint((mesh->Vertices()[v] + mesh->Vertices()[v + 1]) * 0.5f) - at;
                const engine::Vector3 flat(c.x, 0.0f, c.z);
                // With a view radius of 4 the centre line must keep between 1.95 and 2.05 from the
                // officer.
                if (std::fabs(flat.Magnitude() - r) > 0.05f) spill = name + " swing arc leaves its arc";
                // The first section has no predecessor to compare with. At 8 degrees at most
                // between sections, an arc of 90 degrees needs at least 12 steps.
                if (v > 0 && engine::Vector3::Angle(last, flat) > 8.0f) spill = name + " swing arc is cut into legs";
                last = flat;
            }
        };
        Play(Dir("fans-" + std::to_string(i)), 0, static_cast<int>(i) + 1, {}, [&] {
            if (!Playable()) return false;
            // No stroke is drawn in this run, since Play is given no levels to autoplay; the
            // officers are therefore set going by hand, once.
            if (frames == 0) {
                // Let the officers move for a while, as they would under a stroke.
                for (auto* officer : Game()->Stage()->RivalUnits()) officer->StartMove();
            }
            // Every 30th frame is looked at, so a full run of 300 frames makes 10 rounds of
            // checks. With 300 below the 1200 frames Play allows, the hook ends the run.
            if (++frames % 30 != 0) return false;
            officers = Game()->Stage()->RivalUnits().size();
            for (auto* officer : Game()->Stage()->RivalUnits()) {
                const std::string name = officer->GetSceneObject()->Name();
                if (auto* view = officer->ViewArea(); view && view->GetSceneObject()->ActiveInHierarchy()) {
                    check(*view->GetTransform(), view->Mesh(), name + " view");
                }
                for (auto* ribbon : officer->GetComponentsInChildren<Project::Game::Unit::SplinePlaneMesh>()) {
                    check(*ribbon->GetTransform(), ribbon->Mesh(), name + " swing arc");
                    followArc(*officer, *ribbon, name);
                }
            }
            return frames >= 300 || !spill.empty();
        });
        EXPECT_EQ(spill, "");
        // A stage without officers has no view to check, so it may pass with a count of 0.
        if (officers > 0) {
            EXPECT_GT(meshes, 0) << "no officer's view was seen";
        }
    }
}

TEST_F(AutoplayTest, OkAtTheLastStageNumberKeepsPlayingIt) {
    const fs::path data = Dir("last");
    Session s = Play(data, 2, 99999999);
    ASSERT_EQ(s.levels.size(), 2u) << "OK at the last stage number must lead to a playable level";
    for (const LevelReport& level : s.levels) {
        EXPECT_TRUE(level.won) << Describe(level);
        // Counting on would give 100000000 for the second level; both reports must keep the same
        // number.
        EXPECT_EQ(level.stage, 99999999);
    }
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(LevelsHeard(s, PublisherSdk::CallKind::LevelCompleted), (std::vector<std::int64_t>{99999999, 99999999}));
    const std::string record = StoredRecord(data);
    EXPECT_NE(record.find("\"_stg\":99999999"), std::string::npos) << record;
}

TEST_F(AutoplayTest, TheBackKeyOpensTheExitDialogWithTimePaused) {
    std::ifstream catalog(kContent + "/catalog.json");
    std::stringstream text;
    text << catalog.rdbuf();
    if (text.str().find("\"ApplicationExitConfirmDialog\"") == std::string::npos) {
        GTEST_SKIP() << "the content has no \"ApplicationExitConfirmDialog\" scene yet";
    }
    // -1 until Escape is pressed, then the frames since. The count restarts at 0 when the dialog
    // is first seen, so the same counter also times the 60 open frames.
    int sincePress = -1;
    float gameTimeAtOpen = -1.0f;
    bool opened = false;
    float scaleWhileOpen = -1.0f;
    int pausedDialogs = 0;
    float gameTimeAfter = -1.0f;
    Session s = Play(Dir("back"), 0, 0, {}, [&] {
        if (sincePress < 0) {
            if (!Playable()) return false;
            engine::InputSystem::Current().PressKey(engine::KeyCode::Escape);
            sincePress = 0;
            return false;
        }
        ++sincePress;
        auto* dialog = engine::FindObjectOfType<Project::Common::ApplicationExitConfirmDialog>();
        if (!opened && dialog) {
            opened = true;
            gameTimeAtOpen = engine::Time::TimeSinceStart();
            sincePress = 0;
        }
        // Sixty frames on, running game time would have moved clearly past the 1e-4 allowed below,
        // so equal readings show a pause.
        if (opened && sincePress == 60) {
            scaleWhileOpen = engine::Time::TimeScale();
            pausedDialogs = Project::Common::DialogTimePause::PausedDialogs();
            gameTimeAfter = engine::Time::TimeSinceStart();
            return true;
        }
        // Gives up 300 frames after the press if no dialog came; once one is open, the branch
        // above ends the run at 60.
        return sincePress > 300;
    });
    ASSERT_TRUE(opened) << "Escape opened no exit dialog";
    EXPECT_EQ(scaleWhileOpen, 0.0f);
    EXPECT_EQ(pausedDialogs, 1);
    EXPECT_NEAR(gameTimeAfter, gameTimeAtOpen, 1e-4f) << "game time stands still under the dialog";
    EXPECT_EQ(LevelsHeard(s, PublisherSdk::CallKind::LevelCompleted).size(), 0u);
}

TEST_F(AutoplayTest, AStageWithoutAStrokeEndsTheRunAndSaysWhich) {
    // This source has no stroke for any stage. Two levels are asked for, so a second report would
    // show that the run went on after the failure.
    Session s = Play(Dir("none"), 2, 0, [](const std::string&) { return std::optional<StageStrokes>(); });
    ASSERT_EQ(s.levels.size(), 1u) << "nothing is played after a stage that cannot be won";
    EXPECT_FALSE(s.levels.front().won);
    EXPECT_NE(s.levels.front().Line().find("no stroke in the book for stage \"Sneak\""), std::string::npos)
        << s.levels.front().Line();
    EXPECT_NE(s.status, 0);
}

TEST_F(AutoplayTest, TheProgramPrintsALinePerLevelAndPicturesOfTheResults) {
    const fs::path data = Dir("program");
    const fs::path shots = data / "shots";
    // Stderr is dropped in the shell, because the pattern below has to match the whole of the
    // output and not a part of it.
    const apptest::CommandResult out = apptest::RunApp(
        kContent,
        "--headless --autoplay 2 --data-dir " + data.string() + " --screenshot-dir " + shots.string() + " 2>/dev/null",
        apptest::kNoDisplay, false);
    EXPECT_EQ(out.status, 0) << out.output;
    const std::vector<std::string> stages = ShippedStages();
    ASSERT_GE(stages.size(), 2u);
    // The stage names go into the pattern as they are, so they must hold no characters special to
    // a regular expression.
    const std::regex lines("level 1 " + stages[0] + " won [0-9]+\\.[0-9]{2}s\nlevel 2 " + stages[1] +
                           " won [0-9]+\\.[0-9]{2}s\n");
    EXPECT_TRUE(std::regex_match(out.output, lines)) << out.output;
    for (int n : {1, 2}) {
        engine::Texture2D picture;
        ASSERT_TRUE(apptest::LoadPng(shots / ("level-" + std::to_string(n) + ".png"), picture)) << "level-" << n;
        EXPECT_EQ(picture.Width(), 540);
        EXPECT_EQ(picture.Height(), 960);
        // The close-up of the win, under the result's dimming: the boss keeps its gold crown above its face.
        const int gold = apptest::CountPixels(picture, 0.35f, 0.65f, 0.27f, 0.42f, [](const engine::Color& c) {
            return c.r > 0.3f && c.g > 0.65f * c.r && c.b < 0.3f * c.r;
        });
        EXPECT_GT(gold, 400) << "no crown in the victory close-up of level " << n;
    }
    // Content without a stroke book cannot be autoplayed.
    const apptest::CommandResult lost = apptest::RunApp(std::string(APP_TEST_FIXTURES) + "/content",
                                                        "--headless --autoplay 1 --data-dir " + data.string());
    // A lost level ends with a non-zero status as well, so the message is needed to tell the
    // missing book from a lost game.
    EXPECT_NE(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("needs the stroke book \"Autoplay/Strokes.asset\""), std::string::npos) << lost.output;
}

}  // namespace
