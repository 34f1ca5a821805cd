/*
 * Decides whether one library may depend on another, from the top folder of each and the engine's
 * module order. CheckLinks runs CheckLink over the declared links; CheckInclude maps two files to
 * their owning libraries, runs the same CheckLink and adds the checks that need a file path or the
 * link lists. An empty string means allowed, and the first broken rule supplies the message.
 */
#include "tests/layers/LayerRule.h"

#include <algorithm>
#include <map>

namespace layers {
namespace {

/// A library's layer is the top folder it lives in.
std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }

/// Lower numbers are lower layers; game and components stand side by side, neither using the other.
int Rank(const std::string& layer) {
    static const std::map<std::string, int> ranks{{"engine", 0}, {"foundation", 1}, {"framework", 2},
                                                  {"game", 3},   {"components", 3}, {"app", 4}};
    auto it = ranks.find(layer);
    // -1 lies below the listed ranks and marks a folder outside the layers, which CheckLink
    // reports before comparing ranks.
    return it == ranks.end() ? -1 : it->second;
}

bool IsFixture(const std::string& library) {
    const std::string suffix = "_testing";
    // The size test keeps the subtraction below from wrapping around on a short name.
    return library.size() > suffix.size() &&
           library.compare(library.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string LayerRule::CheckLink(const LayerGraph& graph, const LayerGraph::Library& from,
                                 const LayerGraph::Library& to) {
    const std::string fromLayer = LayerOf(from.folder);
    const std::string toLayer = LayerOf(to.folder);
    if (Rank(fromLayer) < 0) return from.name + " is in no layer";
    if (Rank(toLayer) < 0) return to.name + " is in no layer";
    // Tested before the ranks, which would let framework (2) use engine_testing (0).
    if (IsFixture(to.name) && !IsFixture(from.name)) return "product code uses the test fixtures " + to.name;
    if (fromLayer == "engine") {
        if (toLayer != "engine") return "the engine uses no project code";
        const auto& order = graph.EngineOrder();
        const auto fromAt = std::find(order.begin(), order.end(), from.name);
        const auto toAt = std::find(order.begin(), order.end(), to.name);
        if (fromAt == order.end()) return from.name + " is not in the engine's module order";
        if (toAt == order.end()) return to.name + " is not in the engine's module order";
        // Both iterators run over the same vector, so comparing them compares positions. With math
        // at 0 and core at 1, math may not use core; equal positions are refused too.
        if (toAt >= fromAt) return to.name + " does not come before " + from.name + " in the engine's module order";
        return "";
    }
    if (fromLayer == "components" && toLayer == "game") {
        // The header's own small library, not the whole game.
        const std::string header = kMainCameraHeader;
        // Cutting the header path at its last slash gives "game/MainCamera", the one game folder
        // components may link. Without this return the equal ranks, 3 and 3, would be refused
        // further down.
        if (to.folder == header.substr(0, header.rfind('/'))) return "";
        return "components read the game only through " + std::string(kMainCameraHeader);
    }
    if (fromLayer != toLayer && Rank(toLayer) >= Rank(fromLayer)) return fromLayer + " does not use " + toLayer;
    return "";
}

std::vector<std::string> LayerRule::CheckLinks(const LayerGraph& graph) {
    std::vector<std::string> faults;
    for (const auto& [name, library] : graph.Libraries()) {
        for (const std::string& dep : library.links) {
            const LayerGraph::Library* to = graph.Find(dep);
            // A name that was never declared becomes a fault of its own instead of being skipped.
            std::string why = to ? CheckLink(graph, library, *to) : dep + " is no project library";
            if (!why.empty()) faults.push_back(name + " links " + dep + ": " + why);
        }
    }
    return faults;
}

std::string LayerRule::CheckInclude(const LayerGraph& graph, const std::string& from, const std::string& to) {
    const LayerGraph::Library* fromLib = graph.OwnerOf(from);
    const LayerGraph::Library* toLib = graph.OwnerOf(to);
    if (!fromLib) {
        if (StartsWith(from, "tests/")) return "";
        if (StartsWith(from, "bench/")) return StartsWith(to, "tests/") ? "benchmarks do not include tests" : "";
        return from + " is in no library";
    }
    if (!toLib) return to + " is in no library";
    // Both pointers come from the same graph's map, so equal pointers mean the same library.
    if (toLib == fromLib) return "";
    // A module's detail folder is its own inside: another module uses what its public headers offer.
    if (to.find("/detail/") != std::string::npos) return to + " is inside " + toLib->name;
    std::string why = CheckLink(graph, *fromLib, *toLib);
    if (!why.empty()) return why;
    // CheckLink lets through the whole game/MainCamera folder; this narrows it to the one header,
    // so MainCamera.cpp there is refused.
    if (LayerOf(fromLib->folder) == "components" && LayerOf(toLib->folder) == "game" && to != kMainCameraHeader)
        return "components read the game only through " + std::string(kMainCameraHeader);
    if (!graph.Visible(fromLib->name).count(toLib->name))
        return fromLib->name + " neither links " + toLib->name + " nor links a library passing it on";
    return "";
}

}  // namespace layers
