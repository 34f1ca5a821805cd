#pragma once

#include <string>
#include <vector>

#include "tests/layers/LayerGraph.h"

namespace layers {

/// The dependency rule of the layers. engine depends on no project code, and inside it each module only on
/// modules before it in the engine's order; foundation on engine; framework on foundation; game on framework;
/// components on framework, reading the game only through its main-camera header; the app on all of them.
/// Lower never includes higher, product code never the test fixtures (libraries named *_testing), benchmarks
/// never tests/. A library includes only what it links or what those pass on.
class LayerRule {
public:
    /// The one game header the presentation components include.
    static constexpr const char* kMainCameraHeader = "game/MainCamera/MainCamera.h";

    /// Every declared link the rule forbids, one message each.
    static std::vector<std::string> CheckLinks(const LayerGraph& graph);

    /// Why the file may not include the other (both relative to the project root); empty when it may.
    static std::string CheckInclude(const LayerGraph& graph, const std::string& from, const std::string& to);

private:
    static std::string CheckLink(const LayerGraph& graph, const LayerGraph::Library& from,
                                 const LayerGraph::Library& to);
};

}  // namespace layers
