#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine::testing {

/// A fresh folder under the system's temporary directory (or under `parent` when one is given), removed with
/// everything in it when this goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "engine-test", const std::string& parent = {}) {
        const std::filesystem::path base =
            parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Writes a file at a path relative to the folder, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path p = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::string& Dir() const { return dir_; }
    /// The path of a file in the folder.
    std::string File(const std::string& relative) const { return dir_ + "/" + relative; }

private:
    std::string dir_;
};

}  // namespace engine::testing
