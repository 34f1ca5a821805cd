#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"

namespace app {

/// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;
    /// Frames to run before quitting; none runs until the game quits.
    std::optional<long> frames;
    /// Levels to play from the saved stage with the stroke book, then quit.
    std::optional<long> autoplay;
    std::string screenshotDir;
    std::string screenshot;
    std::string dataDir;
    std::string inputScript;
    std::string contentDir;
    /// The window's first size, and the size of headless frames: width and height in pixels.
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
};

/// Reads the arguments after the program name; fills `error` and returns nothing on a bad one.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The --help text's options, keys and exit statuses, for the program by that name.
std::string Usage(const std::string& program = "app");

}  // namespace app
