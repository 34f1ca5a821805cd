#pragma once

#include <string>
#include <vector>

#include "tests/layers/LayerGraph.h"

namespace layers {

/// Reads the #include lines of the project's sources and holds each edge to the layer rule.
class IncludeScan {
public:
    struct Include {
        int line = 0;
        std::string name;
        bool angled = false;
    };

    /// The #include lines of a source text (includes named by a macro are skipped).
    static std::vector<Include> Parse(const std::string& text);

    /// Every include of a C++ file below root (hidden and build folders skipped) that resolves to a file of the
    /// project and that the rule forbids, as "path:line: includes other: reason"; paths relative to root. Quoted
    /// names are looked up next to the including file first, then, like angled ones, in the graph's roots.
    static std::vector<std::string> Check(const std::string& root, const LayerGraph& graph);
};

}  // namespace layers
