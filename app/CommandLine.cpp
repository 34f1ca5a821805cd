/*
 * Turns the program's arguments into a CommandLine and supplies the help text. ParseCommandLine
 * walks the arguments once, splits off a value written after "=", and checks each option before
 * storing it. The first bad argument stops it with a message in error and no result, so a caller
 * never gets a half-read line. Rules that span several options are checked after the walk. Usage
 * is written by hand and must be kept in step with the options the parser takes.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// Beyond this no GL framebuffer is made anyway.
constexpr int kMaxSide = 16384;

// Comparing end with the end of the text rejects trailing characters such as "12a", and ec catches
// an empty text or a number too large for an int. side may be written even when the result is
// false, for instance with 0.
bool ParseSide(std::string_view text, int& side) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    return ec == std::errc() && end == text.data() + text.size() && side >= 1 && side <= kMaxSide;
}

/// "1080x2400": a width and a height, each 1 or more.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first "x"; in "10x20x30" the second part is "20x30", which ParseSide refuses
    // because it is not all digits.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0;
    int h = 0;
    // Parsed into locals, so a bad height does not leave the caller with a new width.
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

// An option given twice keeps its last value. Options are matched by their full name; "-h" is the
// one short form.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first "=" and only in arguments that start with "--": "--size=1080x2400"
        // becomes "--size" and "1080x2400", and a value may itself contain "=".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the option's value from after the "=" or from the next argument, which ++i then
        // keeps the loop from reading as an option. The next argument is taken as it stands, even
        // if it begins with "--": in "--frames --headless" the value is "--headless", and the
        // number check refuses it. An inline value must not be empty, so "--frames=" is an error.
        auto takeValue = [&](const char* what) -> bool {
            if (inlineValue) {
                if (!value.empty()) return true;
            } else if (i + 1 < args.size()) {
                value = args[++i];
                return true;
            }
            error = arg + " needs " + what;
            return false;
        };
        // Refuses any "=" on a plain switch, even with nothing after it, as in "--help=".
        auto noValue = [&] {
            if (!inlineValue) return true;
            error = arg + " takes no value";
            return false;
        };

        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return std::nullopt;
            line.help = true;
        } else if (arg == "--version") {
            if (!noValue()) return std::nullopt;
            line.version = true;
        } else if (arg == "--headless") {
            if (!noValue()) return std::nullopt;
            line.headless = true;
        } else if (arg == "--check-content") {
            if (!noValue()) return std::nullopt;
            line.checkContent = true;
        } else if (arg == "--frames" || arg == "--autoplay") {
            // Both options take a count with the same rules; the flag picks the wording of the
            // message and the field that gets the number.
            const bool frames = arg == "--frames";
            if (!takeValue(frames ? "a number of frames" : "a number of levels")) return std::nullopt;
            long n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole text must be one number: "5x" stops before the end, a number too large for
            // a long sets ec, and 0 or less is refused, so a stored count is at least 1.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1) {
                error = arg + " needs a whole number of 1 or more, not \"" + value + "\"";
                return std::nullopt;
            }
            (frames ? line.frames : line.autoplay) = n;
        } else if (arg == "--screenshot-dir") {
            if (!takeValue("a folder")) return std::nullopt;
            line.screenshotDir = value;
        } else if (arg == "--screenshot") {
            if (!takeValue("a file name")) return std::nullopt;
            line.screenshot = value;
        } else if (arg == "--data-dir") {
            if (!takeValue("a folder")) return std::nullopt;
            line.dataDir = value;
        } else if (arg == "--input") {
            if (!takeValue("an input script file")) return std::nullopt;
            line.inputScript = value;
        } else if (arg == "--size") {
            if (!takeValue("a size WxH")) return std::nullopt;
            // On success the two sides replace the default size; on failure they are untouched.
            if (!ParseSize(value, line.width, line.height)) {
                error = "--size needs WxH, each a whole number from 1 to " + std::to_string(kMaxSide) + ", not \"" +
                        value + "\"";
                return std::nullopt;
            }
        } else if (arg == "--content") {
            if (!takeValue("a folder")) return std::nullopt;
            line.contentDir = value;
        } else {
            // Quotes the argument as it was typed, since arg has lost its "=value" part by now.
            error = "unknown argument \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    // The result screens exist only in autoplay; a lone folder would be a request silently dropped.
    if (!line.screenshotDir.empty() && !line.autoplay) {
        // Tested after the loop, so the two options may come in either order.
        error =
            "--screenshot-dir needs --autoplay N (it keeps each played level's result screen); --screenshot FILE "
            "keeps the last frame of any run";
        return std::nullopt;
    }
    return line;
}

// The default size in the text is a literal and not read from the engine::Screen constants that
// CommandLine starts with, so a change there has to be repeated here. The text ends with a line
// break because HelpText appends its section on folders to it.
std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "\n"
           "Runs the game: in a window when a display is there, otherwise offscreen.\n"
           "\n"
           "  --headless          run offscreen, without a window, on a fixed frame clock\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot FILE   write a PNG of the last frame shown; when the N frames end while the\n"
           "                      game still loads (its frames held back), the run waits for the first\n"
           "                      frame shown and writes that\n"
           "  --autoplay N        play N levels from the saved stage with the stroke book, print one line\n"
           "                      per level, exit non-zero unless every one is won\n"
           "  --screenshot-dir DIR  with --autoplay only, write DIR/level-<stage>.png of each result screen\n"
           "  --data-dir DIR      keep storage files and preferences in DIR\n"
           "  --input FILE        play a scripted input timeline (JSON; docs/input-scripts.md in the sources)\n"
           "  --content DIR       read content (catalog, settings) from DIR\n"
           "  --size WxH          the window's first size, or the size of headless frames (540x960)\n"
           "  --check-content     load every catalog entry and build every template, then quit\n"
           "  --version           print the application version\n"
           "  --help              print this text, with the folders this copy uses\n"
           "\n"
           "Keys: the mouse is the finger (press, drag and lift to draw a road); Escape is the back key.\n"
           "\n"
           "Exit status:\n"
           "  0  the run ended as asked (the game quit, the frames ran out, every autoplayed level was won,\n"
           "     the content check found nothing)\n"
           "  1  the run failed: content or settings that cannot be read or loaded, a stage that cannot load, an\n"
           "     autoplayed level not won, a screenshot not written, content check problems\n"
           "  2  the command line or the --input script is wrong; nothing was run\n";
}

}  // namespace app
