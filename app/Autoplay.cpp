/*
 * Drives a running game with pointer events, as a phase machine that moves one step per call to
 * BeforeFrame. WaitPlayable starts a report and has PlanStrokes turn the stage's strokes into
 * plan_, a queue from which one entry is sent per frame. Watch then tells a win from a loss and
 * EndLevel files the report. After a win, WaitResultPanel presses OK and WaitReload waits for that
 * level to go away before the cycle starts again. level_ holds the manager the level began with. A
 * lost level or a call to Fail ends the run in Phase::Finished.
 */
#include "Autoplay.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Button/AnimationButton.h"
#include "game/Common/Director.h"
#include "game/Common/SaveData/SaveDataStore.h"
#include "game/Common/Utility/GameResourceLoader.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/GameResult.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"
#include "game/Game/Unit/UnitBase.h"
#include "game/Game/Unit/UnitManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace app {
namespace {

using Project::Game::GameManager;
using Project::Game::GameState;
using Project::Game::Unit::PlayerUnit;
using Project::Game::Unit::UnitState;

// Frame budgets of the waits that do not depend on the level (60 frames a second).
constexpr int kPlayableFrames = 60 * 60;
// Frames in a row that must pass WaitPlayable's checks; the level starts on the third.
constexpr int kSettleFrames = 3;
// The result panel opens with an animation; a player reads it before pressing OK.
constexpr int kResultReadFrames = 60;
// How long one press of OK is given to take effect; WaitResultPanel also adds it to the reading
// time as its limit for the button to show.
constexpr int kReloadFrames = 3 * 60;
// Presses of OK in all, the first one included, before WaitReload gives up.
constexpr int kOkClicks = 3;

GameManager* Game() { return GameManager::ExistsInstance() ? GameManager::Instance() : nullptr; }

engine::Camera* MainCamera(GameManager& game) {
    Project::Game::CameraController* rig = game.CameraController();
    return rig ? rig->MainCamera() : nullptr;
}

// Without a rig or a brain nothing can be blending, so that counts as settled.
bool CameraSettled(GameManager& game) {
    Project::Game::CameraController* rig = game.CameraController();
    engine::CameraBrain* brain = rig ? rig->_cameraBrain.Get() : nullptr;
    return !brain || !brain->IsBlending();
}

// Drops the depth, since pointer events carry a flat position.
engine::Vector2 ScreenOf(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// There is no default case; a value outside the enumerators falls through to "?".
const char* StateName(UnitState state) {
    switch (state) {
        case UnitState::Stop:
            return "Stop";
        case UnitState::Idle:
            return "Idle";
        case UnitState::Move:
            return "Move";
        case UnitState::Goal:
            return "Goal";
        case UnitState::Found:
            return "Found";
        case UnitState::Grab:
            return "Grab";
        case UnitState::Strike:
            return "Strike";
    }
    return "?";
}

engine::InputEvent Pointer(engine::InputEvent::Type type, engine::Vector2 at) {
    engine::InputEvent event;
    event.type = type;
    event.position = at;
    return event;
}

MyLib::UI::AnimationButton* OkButton(GameManager& game) {
    Project::Game::UI::UiManager* ui = game.Ui();
    Project::Game::UI::GameResult* result = ui ? ui->_resultSuccess.Get() : nullptr;
    return result ? result->_okButton.Get() : nullptr;
}

}  // namespace

// The reason is added for a lost level alone, in brackets: "level 2 Sneak lost 3.10s (seen by an
// officer)".
std::string LevelReport::Line() const {
    char time[32];
    std::snprintf(time, sizeof time, "%.2fs", seconds);
    std::string line = "level " + std::to_string(stage) + " " + templateName + (won ? " won " : " lost ") + time;
    if (!won && !reason.empty()) line += " (" + reason + ")";
    return line;
}

// The first match wins if names repeat. The pointer leads into units, so it holds until that
// vector changes or the report goes.
const LevelReport::Unit* LevelReport::Find(const std::string& name) const {
    for (const Unit& unit : units) {
        if (unit.name == name) return &unit;
    }
    return nullptr;
}

Autoplay::Autoplay(Options options, StrokeSource strokes)
    : options_(std::move(options)), strokes_(std::move(strokes)) {}

// The lambda keeps a reference to the book, so the book must outlive the source and the Autoplay
// that holds it. The strokes themselves are copied out.
Autoplay::StrokeSource Autoplay::FromBook(const StrokeBook& book) {
    return [&book](const std::string& stage) -> std::optional<StageStrokes> {
        if (const StageStrokes* found = book.Find(stage)) return *found;
        return std::nullopt;
    };
}

// A run that stopped early has filed fewer levels than were asked for and so is not won. The error
// is checked too, because OK can fail to work after the last level was already filed as won.
bool Autoplay::AllWon() const {
    if (!error_.empty() || static_cast<long>(levels_.size()) < options_.levels) return false;
    for (const LevelReport& level : levels_) {
        if (!level.won) return false;
    }
    return true;
}

// The counter goes up before the phase runs, so the first call in a phase entered by the previous
// one sees 1.
void Autoplay::BeforeFrame() {
    ++phaseFrames_;
    switch (phase_) {
        case Phase::WaitPlayable:
            WaitPlayable();
            break;
        case Phase::Drawing:
            // One entry a frame; an empty entry sends nothing but still uses up its frame.
            if (!plan_.empty()) {
                for (const engine::InputEvent& event : plan_.front()) engine::InputSystem::Current().Queue(event);
                plan_.pop_front();
            }
            Watch();
            // Watch may just have ended the level, so the phase is checked again; otherwise
            // Watching would overwrite the phase it chose.
            if (phase_ == Phase::Drawing && plan_.empty()) Enter(Phase::Watching);
            break;
        case Phase::Watching:
            Watch();
            break;
        case Phase::WaitResultPanel:
            WaitResultPanel();
            break;
        case Phase::WaitReload:
            WaitReload();
            break;
        case Phase::Finished:
            break;
    }
}

// Each phase measures its waits from zero, so phases are changed through here and not by setting
// phase_.
void Autoplay::Enter(Phase phase) {
    phase_ = phase;
    phaseFrames_ = 0;
}

bool LevelInPlay() {
    GameManager* game = Game();
    return game && GameManager::IsInit() && game->State() == GameState::Play && game->Stage() && game->Unit();
}

// Any frame that misses a check sets the settled count back to zero, so the frames must be
// consecutive. LevelInPlay comes first in the condition because it is what proves game is not null
// before it is dereferenced.
void Autoplay::WaitPlayable() {
    GameManager* game = Game();
    // The strokes are placed by the main camera's view, which must have stopped moving.
    if (!LevelInPlay() || !MainCamera(*game) || !CameraSettled(*game)) {
        settledFrames_ = 0;
        if (phaseFrames_ > kPlayableFrames) Fail("the level never became playable");
        return;
    }
    if (++settledFrames_ < kSettleFrames) return;

    // The later phases work on this manager rather than on whichever is current; WaitReload
    // recognises the reload by the difference.
    level_.Reset(game);
    current_ = LevelReport{};
    Project::Common::Director* director =
        Project::Common::Director::ExistsInstance() ? Project::Common::Director::Instance() : nullptr;
    const Project::Common::GameSaveData* save = director ? director->SaveData().Game().Data() : nullptr;
    // With no save data to read, the level is reported as stage 1.
    current_.stage = save ? save->Stage() : 1;
    current_.templateName = game->Stage()->GetSceneObject()->Name();
    if (director && director->GameResources()) {
        try {
            // The address is cut down to the name the strokes are looked up by:
            // "Stages/Sneak.prefab" loses its 7-character prefix, then its extension, and leaves
            // "Sneak".
            std::string address = director->GameResources()->GetStageTemplateName(current_.stage);
            if (address.rfind("Stages/", 0) == 0) address = address.substr(7);
            if (auto dot = address.rfind(".prefab"); dot != std::string::npos) address = address.substr(0, dot);
            current_.templateName = address;
        } catch (const std::exception&) {
            // The instantiated stage's own name stands in.
        }
    }
    playStart_ = engine::Time::TimeSinceStart();
    // A negative value means that no failure is being timed.
    failedSince_ = -1.0f;

    std::optional<StageStrokes> strokes = strokes_ ? strokes_(current_.templateName) : std::nullopt;
    // A stage without strokes is filed as a lost level, not as an error, and EndLevel then
    // finishes the run.
    if (!strokes || strokes->_strokes.empty()) {
        EndLevel(false, "no stroke in the book for stage \"" + current_.templateName + "\"", 0.0f);
        return;
    }
    PlanStrokes(*strokes);
}

// Builds the whole pointer timeline at once, one entry per frame, and starts Drawing. The manager
// and the camera are dereferenced unchecked because WaitPlayable has just checked both. World
// points become screen points here, with the camera's present view, so the drawing fits only while
// that view stays put.
void Autoplay::PlanStrokes(const StageStrokes& strokes) {
    GameManager& game = *Game();
    const engine::Camera& camera = *MainCamera(game);
    const std::vector<PlayerUnit*> prisoners = game.Stage()->PlayerUnits();
    plan_.clear();
    for (const Stroke& stroke : strokes._strokes) {
        PlayerUnit* unit = nullptr;
        for (PlayerUnit* p : prisoners) {
            // The search does not stop at a match, so the last unit of that name is taken.
            if (p->GetSceneObject()->Name() == stroke._unit) unit = p;
        }
        if (!unit) {
            EndLevel(false, "the stage has no prisoner \"" + stroke._unit + "\"", 0.0f);
            return;
        }
        if (stroke._points.empty()) {
            EndLevel(false, "the stroke of \"" + stroke._unit + "\" has no points", 0.0f);
            return;
        }
        // The press has to land on the unit's marker to start a road; the unit's own position
        // stands in when it has no marker.
        const engine::Transform* marker = unit->DrawStartPoint() ? unit->DrawStartPoint()->GetTransform() : nullptr;
        engine::Vector2 at = ScreenOf(camera, marker ? marker->Position() : unit->GetTransform()->Position());
        plan_.push_back({Pointer(engine::InputEvent::Type::PointerDown, at)});
        for (const engine::Vector3& point : stroke._points) {
            const engine::Vector2 to = ScreenOf(camera, point);
            const engine::Vector2 leg = to - at;
            // Rounds up so that no step is longer than dragStep: a leg of 20 pixels at 6 a step
            // gives 4 steps of 5. At least one step keeps a leg of zero length from dividing by
            // zero.
            const int steps = std::max(1, static_cast<int>(std::ceil(leg.Magnitude() / options_.dragStep)));
            for (int k = 1; k <= steps; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                plan_.push_back({Pointer(engine::InputEvent::Type::PointerMove, at + leg * t)});
            }
            // The next leg, or the lift, starts where this one ended.
            at = to;
        }
        plan_.push_back({Pointer(engine::InputEvent::Type::PointerUp, at)});
        // A finger lifts before it lands again.
        plan_.emplace_back();
    }
    Enter(Phase::Drawing);
}

// Judges the level in a fixed order: a result first, then a failure that lasts, then the timeout.
void Autoplay::Watch() {
    GameManager* game = level_.Get();
    if (!game) {
        Fail("the level went away before its result");
        return;
    }
    const float now = engine::Time::TimeSinceStart();
    // Checked even while strokes are still being drawn, since the level can end before the plan
    // does. Reaching the Result state is what counts as a win.
    if (game->State() == GameState::Result) {
        EndLevel(true, "", now - playStart_);
        if (phase_ != Phase::Finished) Enter(Phase::WaitResultPanel);
        return;
    }
    // Failure and timeout wait until the last stroke is drawn, though playStart_ already runs, so
    // drawing time counts towards the timeout.
    if (phase_ == Phase::Drawing) return;
    Project::Game::Unit::UnitManager* units = game->Unit();
    if (units && units->CheckFailed()) {
        // Times an unbroken failure: with failedFor at 1, one first seen at 12.0 s loses the level
        // at 13.0 s. While it lasts, the return below keeps the timeout out of it.
        if (failedSince_ < 0.0f) failedSince_ = now;
        if (now - failedSince_ >= options_.failedFor) {
            const PlayerUnit* boss = units->MainPlayerUnit();
            std::string reason =
                boss && boss->State() == UnitState::Found ? "seen by an officer" : "the road ended short of the goal";
            EndLevel(false, std::move(reason), now - playStart_);
        }
        return;
    }
    // The boss is no longer failed, so a later failure is timed from its own start.
    failedSince_ = -1.0f;
    if (now - playStart_ > options_.timeout) {
        const PlayerUnit* boss = units ? units->MainPlayerUnit() : nullptr;
        char text[96];
        std::snprintf(text, sizeof text, "no result after %.0f s, the boss is %s", options_.timeout,
                      boss ? StateName(boss->State()) : "missing");
        EndLevel(false, text, now - playStart_);
    }
}

// Completes current_ and files a copy. The units are read now, while the level still exists; with
// the level gone the list stays empty. After a win the caller picks the next phase, and current_
// keeps the stage number for the screenshot's name.
void Autoplay::EndLevel(bool won, std::string reason, float seconds) {
    current_.won = won;
    current_.reason = std::move(reason);
    current_.seconds = seconds;
    current_.units.clear();
    if (GameManager* game = level_.Get(); game && game->Stage()) {
        auto add = [this](const Project::Game::Unit::UnitBase& unit) {
            current_.units.push_back(LevelReport::Unit{unit.GetSceneObject()->Name(), unit.State(),
                                                       unit.GetTransform()->Position(), unit.IsMoveEnd()});
        };
        for (PlayerUnit* p : game->Stage()->PlayerUnits()) add(*p);
        for (Project::Game::Unit::RivalUnit* r : game->Stage()->RivalUnits()) add(*r);
    }
    levels_.push_back(current_);
    // Runs before the phase changes, so Finished() is still false inside the callback.
    if (onLevel) onLevel(levels_.back());
    // A level not won cannot be passed, so the run ends with it.
    if (!won) Enter(Phase::Finished);
}

// A missing button fails at once, while a hidden one is waited for until the counter passes 240
// frames (60 to read and 180 more).
void Autoplay::WaitResultPanel() {
    GameManager* game = level_.Get();
    MyLib::UI::AnimationButton* ok = game ? OkButton(*game) : nullptr;
    if (!ok) {
        Fail("the result panel has no OK button");
        return;
    }
    if (!ok->GetSceneObject()->ActiveInHierarchy() || phaseFrames_ < kResultReadFrames) {
        if (phaseFrames_ > kResultReadFrames + kReloadFrames) Fail("the result panel did not show its OK button");
        return;
    }
    // Returns without clicking, so the panel is still up in the frame being captured; the click
    // comes with the next call, at frame 61.
    if (phaseFrames_ == kResultReadFrames && !options_.screenshotDir.empty()) {
        const std::filesystem::path path =
            std::filesystem::path(options_.screenshotDir) / ("level-" + std::to_string(current_.stage) + ".png");
        engine::ScreenCapture::CaptureScreenshot(path.string());
        return;
    }
    okClicks_ = 0;
    ClickOk();
    Enter(Phase::WaitReload);
}

// Sends the press now and leaves the release in plan_ for WaitReload, so the two fall in different
// frames. Without a button or a RectTransform nothing is sent and no click is counted.
void Autoplay::ClickOk() {
    GameManager* game = level_.Get();
    MyLib::UI::AnimationButton* ok = game ? OkButton(*game) : nullptr;
    if (!ok) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(ok->GetTransform());
    if (!rect) return;
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre: x of 100 and 300 gives 200.
    // They serve as pointer positions directly, with no camera projection.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // Drops strokes left over when the result came in mid-drawing; WaitReload would otherwise play
    // them.
    plan_.clear();
    engine::InputSystem::Current().Queue(Pointer(engine::InputEvent::Type::PointerDown, centre));
    plan_.push_back({Pointer(engine::InputEvent::Type::PointerUp, centre)});
    ++okClicks_;
}

void Autoplay::WaitReload() {
    // The release goes out before anything else is looked at, so the button gets a complete click.
    if (!plan_.empty()) {
        for (const engine::InputEvent& event : plan_.front()) engine::InputSystem::Current().Queue(event);
        plan_.pop_front();
        return;
    }
    // Any of three signs shows that OK worked: the old level is gone, the game is not initialised,
    // or another manager has taken over.
    if (!level_ || !GameManager::IsInit() || Game() != level_.Get()) {
        // The last level's panel is left in the same way, so the run finishes only after OK has
        // taken effect.
        if (static_cast<long>(levels_.size()) >= options_.levels) {
            Enter(Phase::Finished);
        } else {
            settledFrames_ = 0;
            Enter(Phase::WaitPlayable);
        }
        return;
    }
    if (phaseFrames_ > kReloadFrames) {
        // Click 1 comes from WaitResultPanel, clicks 2 and 3 from here after 181 frames each, and
        // the error another 181 frames later.
        if (okClicks_ >= kOkClicks) {
            Fail("OK on the result panel did not move on to the next stage");
            return;
        }
        ClickOk();
        // The phase stays the same; its wait alone starts over for the new click.
        phaseFrames_ = 0;
    }
}

// Ends the run without filing a report for a level in progress; the error text alone makes AllWon
// false.
void Autoplay::Fail(std::string error) {
    error_ = std::move(error);
    Enter(Phase::Finished);
}

}  // namespace app
