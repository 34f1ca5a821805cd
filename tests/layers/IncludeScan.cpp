/*
 * Walks a source tree and reports the includes that the layer rules forbid. Check reads each
 * source file, has Parse pull out its include lines, resolves each to a file below the root and
 * asks LayerRule about the pair. Includes that resolve to nothing inside the root are ignored, and
 * an empty result means no faults.
 */
#include "tests/layers/IncludeScan.h"

#include <filesystem>
#include <regex>
#include <sstream>

#include "engine/platform/FileIO.h"
#include "tests/layers/LayerRule.h"

namespace layers {
namespace fs = std::filesystem;
namespace {

// The comparison is case-sensitive, and a file without an extension is not a source.
bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl" || ext == ".ipp";
}

/// The path relative to root when it names a file below root; empty otherwise.
std::string InsideRoot(const fs::path& root, const fs::path& candidate) {
    // With the error code, a path that does not exist simply yields false instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) return "";
    // Works on the text of the paths, so root must already be normalised, as Check does. For root
    // /p, /p/a/../b.h gives b.h, while /q/x.h gives ../q/x.h and is rejected.
    const fs::path rel = candidate.lexically_normal().lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return "";
    return rel.generic_string();
}

}  // namespace

std::vector<IncludeScan::Include> IncludeScan::Parse(const std::string& text) {
    // Group 1 is the opening mark and group 2 the name. The anchor skips directives that follow
    // other text on the line, such as a // comment.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, kInclude)) includes.push_back({number, m[2].str(), m[1].str() == "<"});
    }
    return includes;
}

std::vector<std::string> IncludeScan::Check(const std::string& root, const LayerGraph& graph) {
    const fs::path top = fs::path(root).lexically_normal();
    std::vector<std::string> faults;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Hidden directories are skipped at any depth, but names starting with build only
            // directly under the root, so a deeper one is still scanned.
            if (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build"))) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        const std::string from = InsideRoot(top, it->path());
        const engine::FileText file = engine::FileIO::ReadAllText(it->path().string(), engine::FileKind::ContentText);
        // An unreadable file becomes a fault of its own and the scan goes on.
        if (!file) {
            faults.push_back(from + ": unreadable: " + file.error.message());
            continue;
        }
        for (const Include& include : Parse(file.text)) {
            std::string to;
            // A quoted name is tried beside the including file first; an angled one goes straight
            // to the graph's roots.
            if (!include.angled) to = InsideRoot(top, it->path().parent_path() / include.name);
            // The first root that has the file wins, so their order matters. Each is used as
            // given, not joined to the top directory.
            for (const std::string& dir : graph.Roots()) {
                if (!to.empty()) break;
                to = InsideRoot(top, fs::path(dir) / include.name);
            }
            if (to.empty()) continue;  // an outside header
            // An empty reason means the include is allowed.
            const std::string why = LayerRule::CheckInclude(graph, from, to);
            if (!why.empty())
                faults.push_back(from + ":" + std::to_string(include.line) + ": includes " + to + ": " + why);
        }
    }
    return faults;
}

}  // namespace layers
