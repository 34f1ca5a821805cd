#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace engine::testing {

/// Makes `dest` a copy of the content folder `source` made of links to its files, except the files named in
/// `replaced` (paths relative to the folder), which are written with the given text instead.
inline void MirrorContent(const std::filesystem::path& source, const std::filesystem::path& dest,
                          const std::map<std::string, std::string>& replaced) {
    namespace fs = std::filesystem;
    const fs::path from = fs::absolute(source);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = entry.path().lexically_relative(from);
        if (replaced.count(relative.generic_string())) continue;
        fs::create_directories((dest / relative).parent_path());
        fs::create_symlink(entry.path(), dest / relative);
    }
    for (const auto& [relative, text] : replaced) {
        fs::create_directories((dest / relative).parent_path());
        std::ofstream(dest / relative, std::ios::binary) << text;
    }
}

}  // namespace engine::testing
