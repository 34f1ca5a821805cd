#pragma once

#include "Autoplay.h"
#include "CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

/// What an in-process caller can change or learn about one run.
struct RunHooks {
    /// Replaces the stroke book for --autoplay.
    Autoplay::StrokeSource strokes;
    /// Receives every played level; when unset, levels are printed to stdout.
    std::function<void(const LevelReport&)> onLevel;
    /// Runs once after the first scene has started loading, before the first frame.
    std::function<void()> onStarted;
    /// Runs after every frame; returning true ends the run.
    std::function<bool()> afterFrame;
    /// Simulates without drawing anything (no window, no offscreen frames), as fast as the game logic goes.
    bool drawNothing = false;
    /// Runs once the frames are over, while the engine and the game are still there.
    std::function<void()> beforeExit;
};

/// Sets the GL driver up for drawing in a window: a few rasteriser threads, and the driver's work on a thread of its
/// own so the game's thread only records the calls. Values set from outside are kept; takes effect only before the
/// process's first GL context.
void SetUpTheDriverForAWindow();

/// Runs the game as the command line asks: in a window or headless, until it quits, the frames run out or the
/// autoplay is done. Returns the exit status.
int Run(const CommandLine& line, const RunHooks& hooks = {});

/// --check-content: loads every catalog entry and builds every template; prints the problems.
int CheckContent(const CommandLine& line);

/// The version of the content's settings, or the build's when they give none.
std::string VersionText(const CommandLine& line);

/// The content folder of the command line, or the shipped one: installed beside the program, or the sources' for a
/// program in its build tree.
std::string ContentDir(const CommandLine& line);

/// The --help text with the content and data folders this run would use.
std::string HelpText(const CommandLine& line, const std::string& program = "app");

}  // namespace app
