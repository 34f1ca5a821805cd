#pragma once

#include "StrokeBook.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Game/Unit/UnitState.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Project::Game {
class GameManager;
}  // namespace Project::Game

namespace app {

/// Whether the game's current level is in play, with its stage and units there: from then a press on a prisoner's
/// marker starts a road; before, a press does nothing.
bool LevelInPlay();

/// How one level went.
struct LevelReport {
    /// The saved stage number the level was played at.
    long stage = 0;
    std::string templateName;
    bool won = false;
    /// Game time from the level being playable to its result (or to the moment it was taken as lost).
    float seconds = 0.0f;
    /// Why a level was not won; empty when it was.
    std::string reason;
    /// A unit of the stage as the level ended.
    struct Unit {
        std::string name;
        Project::Game::Unit::UnitState state = Project::Game::Unit::UnitState::Idle;
        engine::Vector3 position;
        /// It came to the end of its road (or was stopped short of it).
        bool moveEnd = false;
    };
    std::vector<Unit> units;

    /// One line for people: "level 1 Sneak won 6.42s".
    std::string Line() const;
    /// The unit of that name; null when the stage has none.
    const Unit* Find(const std::string& name) const;
};

/// Plays levels of the running game like a player: waits until a level is playable, draws the stage's strokes
/// with the pointer, waits for the result and presses OK on the result panel. Call BeforeFrame before each
/// engine frame.
class Autoplay {
public:
    /// The strokes for a stage template name; nothing when there are none.
    using StrokeSource = std::function<std::optional<StageStrokes>(const std::string& stage)>;

    struct Options {
        long levels = 1;
        /// Writes <dir>/level-<stage>.png of each result screen when set.
        std::string screenshotDir;
        /// Game seconds from playable after which a level that shows no result is lost.
        float timeout = 30.0f;
        /// How long a failed boss (seen, or at the end of a road short of the goal) is watched before the level
        /// counts as lost, in game seconds.
        float failedFor = 1.0f;
        /// Pixels between drag positions, one a frame.
        float dragStep = 6.0f;
    };

    Autoplay(Options options, StrokeSource strokes);

    /// The strokes of the book; a stage it lacks has none.
    static StrokeSource FromBook(const StrokeBook& book);

    void BeforeFrame();

    /// Every level asked for has been played, or one was not won, or the game never became playable.
    bool Finished() const { return phase_ == Phase::Finished; }
    bool AllWon() const;
    const std::vector<LevelReport>& Levels() const { return levels_; }
    /// A problem that stopped the run before a level ended (nothing playable, OK without effect); empty if none.
    const std::string& Error() const { return error_; }

    /// Called as each level ends.
    std::function<void(const LevelReport&)> onLevel;

private:
    enum class Phase { WaitPlayable, Drawing, Watching, WaitResultPanel, WaitReload, Finished };

    void Enter(Phase phase);
    void WaitPlayable();
    void PlanStrokes(const StageStrokes& strokes);
    void Watch();
    void WaitResultPanel();
    void WaitReload();
    void EndLevel(bool won, std::string reason, float seconds);
    void Fail(std::string error);
    void ClickOk();

    Options options_;
    StrokeSource strokes_;
    Phase phase_ = Phase::WaitPlayable;
    std::vector<LevelReport> levels_;
    LevelReport current_;
    std::string error_;
    std::deque<std::vector<engine::InputEvent>> plan_;
    engine::Ptr<Project::Game::GameManager> level_;
    int phaseFrames_ = 0;
    int settledFrames_ = 0;
    float playStart_ = 0.0f;
    float failedSince_ = -1.0f;
    int okClicks_ = 0;
};

}  // namespace app
