/*
 * Turns the line-based text of the build's libraries into a graph and answers lookups on it. Parse
 * fills the roots, the order and the library map; Find, OwnerOf and Visible then only read them.
 * The pointers Find and OwnerOf return point into that map, so they must not outlive the graph.
 */
#include "tests/layers/LayerGraph.h"

#include <sstream>
#include <stdexcept>

namespace layers {

LayerGraph LayerGraph::Parse(const std::string& text) {
    LayerGraph graph;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        if (kind == "root" && rest.size() == 1) {
            graph.roots_.push_back(rest[0]);
        } else if (kind == "order") {
            // A second order line replaces the first, while root lines add up.
            graph.engineOrder_ = rest;
        } else if (kind == "library" && rest.size() == 2) {
            graph.libraries_[rest[0]] = Library{rest[0], rest[1], {}, {}};
        } else if ((kind == "links" || kind == "passes") && !rest.empty()) {
            auto it = graph.libraries_.find(rest[0]);
            if (it == graph.libraries_.end()) throw std::runtime_error("layer graph: undeclared library " + rest[0]);
            std::vector<std::string>& list = kind == "links" ? it->second.links : it->second.passes;
            // A later line for the same library replaces its list, so a graph can be changed by
            // appending one line.
            list.assign(rest.begin() + 1, rest.end());
        } else {
            throw std::runtime_error("layer graph: unreadable line \"" + line + "\"");
        }
    }
    return graph;
}

const LayerGraph::Library* LayerGraph::Find(const std::string& name) const {
    auto it = libraries_.find(name);
    return it == libraries_.end() ? nullptr : &it->second;
}

const LayerGraph::Library* LayerGraph::OwnerOf(const std::string& relativePath) const {
    const Library* best = nullptr;
    for (const auto& [name, library] : libraries_) {
        // The slash keeps folder "game" from claiming "gamepad/A.h".
        const std::string prefix = library.folder + "/";
        if (relativePath.compare(0, prefix.size(), prefix) != 0) continue;
        if (!best || library.folder.size() > best->folder.size()) best = &library;
    }
    return best;
}

std::set<std::string> LayerGraph::Visible(const std::string& name) const {
    std::set<std::string> seen{name};
    const Library* self = Find(name);
    if (!self) return seen;
    // The walk starts from all links but follows only passes, so a private link shows one level
    // deep.
    std::vector<std::string> queue = self->links;
    while (!queue.empty()) {
        const std::string next = queue.back();
        queue.pop_back();
        // Skipping names already seen also ends the walk when libraries pass each other on in a
        // circle.
        if (!seen.insert(next).second) continue;
        if (const Library* lib = Find(next)) queue.insert(queue.end(), lib->passes.begin(), lib->passes.end());
    }
    return seen;
}

}  // namespace layers
