#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"

// Running the app binary as a separate process and reading the pictures it writes.
namespace apptest {

struct CommandResult {
    int status = -1;
    std::string output;
};

/// Runs a shell command and collects its standard output; the exit status is -1 when it did not exit.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline const char* const kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";

/// A data folder of this test process's own, for runs that name none: one game at a time holds a data folder,
/// and tests run side by side must never share the user's.
inline const std::string& OwnDataDir() {
    static const engine::testing::TempDir dir{"app-data"};
    return dir.Dir();
}

/// The app on a content folder with the arguments; stdout and stderr together unless `withStderr` is false. A run
/// without --data-dir gets the test process's own folder.
inline CommandResult RunApp(const std::string& content, const std::string& args, const std::string& prefix = kNoDisplay,
                            bool withStderr = true) {
    const std::string data = args.find("--data-dir") == std::string::npos ? " --data-dir " + OwnDataDir() : "";
    return RunCommand(prefix + " " + APP_BINARY + " --content " + content + data + " " + args +
                      (withStderr ? " 2>&1" : ""));
}

/// The content folder the game ships with.
inline std::string ShippedContent() {
    return (std::filesystem::path(APP_TEST_FIXTURES) / ".." / ".." / ".." / "content").lexically_normal().string();
}

/// Reads a PNG file into `picture`; false when it is missing or not a picture.
inline bool LoadPng(const std::filesystem::path& path, engine::Texture2D& picture) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && picture.LoadImage(bytes);
}

/// Pixels that pass the test in a box given in fractions of the picture, rows from the top (the picture stores
/// them from the bottom).
inline int CountPixels(const engine::Texture2D& picture, float x0, float x1, float y0, float y1,
                       const std::function<bool(const engine::Color&)>& pass) {
    int count = 0;
    for (int y = int((1 - y1) * picture.Height()); y < int((1 - y0) * picture.Height()); ++y) {
        for (int x = int(x0 * picture.Width()); x < int(x1 * picture.Width()); ++x) {
            if (pass(picture.GetPixel(x, y))) ++count;
        }
    }
    return count;
}

}  // namespace apptest
