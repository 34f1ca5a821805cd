// The game's executable: the desktop player in a window, and the headless runner (offscreen drawing, a fixed
// frame clock, silent audio) for tests, CI and demonstrations.
#include "CommandLine.h"
#include "Runner.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Named as it was started: "app" in the build tree, "prison-break-line" installed.
    const std::string program = argc > 0 && argv[0][0] ? std::filesystem::path(argv[0]).filename().string() : "app";
    std::string error;
    auto line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(), app::Usage(program).c_str());
        return 2;
    }
    if (line->help) {
        std::printf("%s", app::HelpText(*line, program).c_str());
        return 0;
    }
    if (line->version) {
        std::printf("%s\n", app::VersionText(*line).c_str());
        return 0;
    }
    if (line->checkContent) return app::CheckContent(*line);
    return app::Run(*line);
}
