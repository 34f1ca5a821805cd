#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "Autoplay.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SaveData/RecordCipher.h"
#include "framework/UI/ScreenFade.h"
#include "game/Common/MasterData/StageMasterFile.h"
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"
#include "game/Common/UI/Dialog/DialogTimePause.h"
#include "game/Game/GameManager.h"
#include "game/Game/UI/UiManager.h"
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

GameManager* Game() { return GameManager::ExistsInstance() ? GameManager::Instance() : nullptr; }

bool Playable() {
    GameManager* game = Game();
    return game && GameManager::IsInit() && game->State() == GameState::Play;
}

/// Starts the shipped game in this process, as a fresh start of the program on the data folder would.
/// Autoplays `levels` levels (none: runs until `until` says so, or 20 s of frames pass), from `stage` when it is
/// given (else from what the data folder holds), with `strokes` in place of the book when they are given.
Session Play(const fs::path& dataDir, long levels, int stage = 0, app::Autoplay::StrokeSource strokes = {},
             std::function<bool()> until = {}) {
    // As a new process would: the storage file is read afresh and the start-up hooks run again.
    unit_test::FreshStart::Reset();
    Session session;
    app::CommandLine line;
    line.headless = true;
    line.dataDir = dataDir.string();
    line.contentDir = kContent;
    if (levels > 0) {
        line.autoplay = levels;
    } else {
        line.frames = 20 * 60;
    }
    app::RunHooks hooks;
    // The game's logic is what is under test; the frames need not be drawn.
    hooks.drawNothing = true;
    hooks.strokes = std::move(strokes);
    hooks.onLevel = [&](const LevelReport& level) { session.levels.push_back(level); };
    if (stage > 0) {
        hooks.onStarted = [stage] { unit_test::FreshStart::SaveStage(stage); };
    }
    hooks.afterFrame = std::move(until);
    hooks.beforeExit = [&] {
        session.sdk = PublisherSdk::Current().Calls();
        GameManager* game = Game();
        Project::Game::UI::UiManager* ui = game ? game->Ui() : nullptr;
        if (ui && ui->_stageNumberText) session.label = ui->_stageNumberText->GetText();
    };
    session.status = app::Run(line, hooks);
    return session;
}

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
    engine::Engine engine;
    EXPECT_TRUE(engine::Settings::Instance().Load(kContent + "/settings.json").empty());
    engine::Settings::Instance().Apply(&engine);
    auto errors = engine::Content::Mount(kContent);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    engine::AssetHandle handle = engine::Content::Load("MasterData/StageData.asset", "dataAsset");
    handle.WaitForCompletion();
    const auto* list = handle.ResultAs<Project::Common::StageMasterFile>();
    EXPECT_NE(list, nullptr) << handle.Error();
    if (list) {
        for (const auto& stage : list->DataList()) names.push_back(stage.TemplateName());
    }
    return names;
}

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() : root(fs::path(::testing::TempDir()) / ("autoplay-" + std::to_string(::getpid()))) {
        fs::create_directories(root);
    }
    ~AutoplayTest() override { fs::remove_all(root); }

    fs::path Dir(const std::string& name) const { return root / name; }

    fs::path root;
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
    EXPECT_EQ(won.size(), std::set<std::string>(stages.begin(), stages.end()).size());
}

struct WrongStroke {
    const char* what;
    const char* stageName;
    StageStrokes strokes;
    const char* reason;
    std::function<void(const LevelReport&)> expect;
};

app::Stroke Of(const char* unit, std::vector<engine::Vector3> points) { return {unit, std::move(points)}; }

const LevelReport::Unit& UnitOf(const LevelReport& level, const char* name) {
    static const LevelReport::Unit none{"(none)", UnitState::Idle, {}, false};
    const LevelReport::Unit* unit = level.Find(name);
    EXPECT_NE(unit, nullptr) << name;
    return unit ? *unit : none;
}

TEST_F(AutoplayTest, WrongStrokesLoseTheWayTheStageTeaches) {
    const WrongStroke cases[] = {
        {"straight through the officer's view",
         "Sneak",
         {"Sneak", {Of("Boss", {{0, 0, 0}, {0, 0, 4}})}},
         "seen by an officer",
         [](const LevelReport& l) {
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             EXPECT_EQ(UnitOf(l, "Officer").state, UnitState::Found);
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
             EXPECT_EQ(UnitOf(l, "Boss").state, UnitState::Found);
             const LevelReport::Unit& officer = UnitOf(l, "PatrolOfficer");
             EXPECT_EQ(officer.state, UnitState::Found);
             EXPECT_LT(officer.position.x, -1.5f) << "the patrol turned back at the end of its round to watch the lane";
         }},
        {"the boss walks into its own minion",
         "Gang",
         {"Gang", {Of("Boss", {{-2.4f, 0, -4.5f}, {-2.4f, 0, -3.5f}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
             EXPECT_GT(boss.position.x, -2.0f) << "bumped before the end of its road";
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
         {"Decoy", {Of("Boss", {{-0.5f, 0, -1}, {0, 0, 4.5f}})}},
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
         {"Crowd", {Of("Boss", {{-2, 0, -4.5f}, {-2, 0, 4.5f}})}},
         "the road ended short",
         [](const LevelReport& l) {
             const LevelReport::Unit& boss = UnitOf(l, "Boss");
             EXPECT_TRUE(boss.moveEnd);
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
        const auto found = std::find(stages.begin(), stages.end(), c.stageName);
        ASSERT_NE(found, stages.end()) << "the stage list has no " << c.stageName;
        const int number = static_cast<int>(found - stages.begin()) + 1;
        const StageStrokes strokes = c.strokes;
        Session s = Play(Dir("wrong-" + std::to_string(++n)), 1, number, [strokes](const std::string& stage) {
            return stage == strokes._stage ? std::optional<StageStrokes>(strokes) : std::nullopt;
        });
        ASSERT_EQ(s.levels.size(), 1u);
        const LevelReport& level = s.levels.front();
        EXPECT_EQ(level.templateName, c.stageName);
        EXPECT_FALSE(level.won) << Describe(level);
        EXPECT_NE(level.reason.find(c.reason), std::string::npos) << Describe(level);
        EXPECT_NE(s.status, 0);
        c.expect(level);
    }
}

/// The progress record's stored text, decrypted with the settings' record key.
std::string StoredRecord(const fs::path& dataDir) {
    std::ifstream in(dataDir / "Main_Data.nobri");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string file = text.str();
    // The record entry's value is itself JSON, escaped inside the file's JSON.
    if (!std::regex_search(file, m,
                           std::regex(R"re("tag":"GameData","data":"\{\\"target\\":\[\\"([A-Za-z0-9+/=]+)\\")re"))) {
        ADD_FAILURE() << "no GameData record in " << file;
        return {};
    }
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
    float coverWhenPlayable = -1.0f;
    float coverAfterFirstResult = 0.0f;
    bool pastFirstResult = false;
    auto coverAlpha = [] {
        GameManager* game = Game();
        MyLib::UI::ScreenFade* fade = game && game->Ui() ? game->Ui()->Fade() : nullptr;
        engine::Image* cover = fade ? fade->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
        if (!cover) return -1.0f;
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

    Session two = Play(data, 0, 0, {}, Playable);
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.label, "LEVEL 4");
    EXPECT_EQ(LevelsHeard(two, PublisherSdk::CallKind::LevelStarted), (std::vector<std::int64_t>{4}));
    EXPECT_TRUE(LevelsHeard(two, PublisherSdk::CallKind::LevelCompleted).empty());
    const std::string record = StoredRecord(data);
    EXPECT_NE(record.find("\"_stg\":4"), std::string::npos) << record;
}

TEST_F(AutoplayTest, OkAtTheLastStageNumberKeepsPlayingIt) {
    const fs::path data = Dir("last");
    Session s = Play(data, 2, 99999999);
    ASSERT_EQ(s.levels.size(), 2u) << "OK at the last stage number must lead to a playable level";
    for (const LevelReport& level : s.levels) {
        EXPECT_TRUE(level.won) << Describe(level);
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
        if (opened && sincePress == 60) {
            scaleWhileOpen = engine::Time::TimeScale();
            pausedDialogs = Project::Common::DialogTimePause::PausedDialogs();
            gameTimeAfter = engine::Time::TimeSinceStart();
            return true;
        }
        return sincePress > 300;
    });
    ASSERT_TRUE(opened) << "Escape opened no exit dialog";
    EXPECT_EQ(scaleWhileOpen, 0.0f);
    EXPECT_EQ(pausedDialogs, 1);
    EXPECT_NEAR(gameTimeAfter, gameTimeAtOpen, 1e-4f) << "game time stands still under the dialog";
    EXPECT_EQ(LevelsHeard(s, PublisherSdk::CallKind::LevelCompleted).size(), 0u);
}

TEST_F(AutoplayTest, AStageWithoutAStrokeEndsTheRunAndSaysWhich) {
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
    const apptest::CommandResult out = apptest::RunApp(
        kContent,
        "--headless --autoplay 2 --data-dir " + data.string() + " --screenshot-dir " + shots.string() + " 2>/dev/null",
        apptest::kNoDisplay, false);
    EXPECT_EQ(out.status, 0) << out.output;
    const std::vector<std::string> stages = ShippedStages();
    ASSERT_GE(stages.size(), 2u);
    const std::regex lines("level 1 " + stages[0] + " won [0-9]+\\.[0-9]{2}s\nlevel 2 " + stages[1] +
                           " won [0-9]+\\.[0-9]{2}s\n");
    EXPECT_TRUE(std::regex_match(out.output, lines)) << out.output;
    for (int n : {1, 2}) {
        engine::Texture2D picture;
        ASSERT_TRUE(apptest::LoadPng(shots / ("level-" + std::to_string(n) + ".png"), picture)) << "level-" << n;
        EXPECT_EQ(picture.Width(), 540);
        EXPECT_EQ(picture.Height(), 960);
    }
    // Content without a stroke book cannot be autoplayed.
    const apptest::CommandResult lost = apptest::RunApp(std::string(APP_TEST_FIXTURES) + "/content",
                                                        "--headless --autoplay 1 --data-dir " + data.string());
    EXPECT_NE(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("needs the stroke book \"Autoplay/Strokes.asset\""), std::string::npos) << lost.output;
}

}  // namespace
