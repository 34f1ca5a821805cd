// The game's executable: the desktop player in a window, and the headless runner (offscreen drawing, a fixed
// frame clock, silent audio) for tests, CI and demonstrations.
#include "CommandLine.h"
#include "Runner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    auto line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "app: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (line->help) {
        std::printf("%s", app::HelpText(*line).c_str());
        return 0;
    }
    if (line->version) {
        std::printf("%s\n", app::VersionText(*line).c_str());
        return 0;
    }
    if (line->checkContent) return app::CheckContent(*line);
    return app::Run(*line);
}
