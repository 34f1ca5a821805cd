/*
 * Tests the layer rule on two graphs: the project's own, where a fault fails the test with its
 * message, and a small invented one whose allowed and forbidden edges are listed by hand. The
 * build has to define LAYER_GRAPH and PROJECT_ROOT as paths. The small graph stays text, so that a
 * test can add a line to it before parsing.
 */
#include "tests/layers/LayerRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileIO.h"
#include "engine/testing/TempDir.h"
#include "tests/layers/IncludeScan.h"
#include "tests/layers/LayerGraph.h"

namespace layers {
namespace {

// Joined into one string, a comparison with "" prints all the faults at once when it fails.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

LayerGraph ProjectGraph() {
    const engine::FileText text = engine::FileIO::ReadAllText(LAYER_GRAPH, engine::FileKind::ContentText);
    // An empty text would parse into a graph without libraries, in which CheckLinks finds nothing
    // to refuse, so a failed read has to stop the test here.
    if (!text) throw std::runtime_error(std::string("cannot read ") + LAYER_GRAPH);
    return LayerGraph::Parse(text.text);
}

TEST(LayerRuleTest, TheProjectsLinksFollowTheLayers) {
    const LayerGraph graph = ProjectGraph();
    // Guards against a graph that parsed but lacks its libraries; the check below would pass on it
    // without having checked a link.
    ASSERT_TRUE(graph.Find("engine_core") && graph.Find("components") && graph.Find("game_main_camera"));
    EXPECT_EQ(Lines(LayerRule::CheckLinks(graph)), "");
}

TEST(LayerRuleTest, TheProjectsIncludesFollowTheLayers) {
    EXPECT_EQ(Lines(IncludeScan::Check(PROJECT_ROOT, ProjectGraph())), "");
}

/// A small tree in the project's shape: math below core in the engine, content linking platform privately.
const char* kGraph = R"(order engine_math engine_core engine_platform engine_content engine_testing
library engine_math engine/math
library engine_core engine/core
library engine_platform engine/platform
library engine_content engine/content
library engine_testing engine/testing
library foundation foundation
library framework framework
library game game
library game_main_camera game/MainCamera
library game_testing game/Testing
library components components
library app_runner app
links engine_core engine_math
passes engine_core engine_math
links engine_content engine_core engine_platform
passes engine_content engine_core
links foundation engine_content
passes foundation engine_content
links framework foundation
passes framework foundation
links game framework game_main_camera
passes game framework game_main_camera
links game_testing game engine_testing
links components framework game_main_camera
links app_runner game components
passes app_runner game components
)";

TEST(LayerRuleTest, IncludeEdgesTheRuleForbids) {
    const LayerGraph graph = LayerGraph::Parse(kGraph);
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Folders decide the owner. game/Testing/W.h belongs to game_testing rather than game, so it
    // may use engine/testing, while content/Tool.cpp lies under no library's folder and is
    // refused. Files in tests/ are let through before the detail check is reached, which is why
    // the last case is allowed.
    const Case cases[] = {
        {"engine/core/A.h", "engine/math/V.h", true},
        {"engine/core/A.cpp", "engine/core/A.h", true},
        {"engine/math/V.h", "engine/core/A.h", false},          // below core
        {"engine/content/C.cpp", "engine/platform/P.h", true},  // a private link
        {"foundation/F.h", "engine/math/V.h", true},            // passed on through content and core
        {"foundation/F.h", "engine/platform/P.h", false},       // content links it privately
        {"engine/core/A.h", "foundation/F.h", false},
        {"foundation/F.h", "framework/W.h", false},
        {"foundation/F.h", "engine/testing/T.h", false},
        {"game/G.h", "framework/W.h", true},
        {"game/G.h", "game/MainCamera/MainCamera.h", true},
        {"game/G.h", "components/C.h", false},
        {"components/C.cpp", "game/MainCamera/MainCamera.h", true},
        {"components/C.cpp", "game/MainCamera/MainCamera.cpp", false},
        {"components/C.cpp", "game/Game/GameManager.h", false},
        {"game/Testing/W.h", "engine/testing/T.h", true},
        {"app/Runner.cpp", "components/C.h", true},
        {"app/Runner.cpp", "tests/game/W.h", false},
        {"bench/UnitsBench.cpp", "game/Testing/W.h", true},
        {"bench/UnitsBench.cpp", "tests/game/W.h", false},
        {"tests/game/GTest.cpp", "tests/game/W.h", true},
        {"content/Tool.cpp", "engine/core/A.h", false},
        {"engine/content/C.cpp", "engine/content/detail/R.h", true},
        {"engine/content/detail/R.cpp", "engine/core/detail/S.h", false},  // inside another module
        {"foundation/F.h", "engine/core/detail/S.h", false},
        {"tests/engine/core/STest.cpp", "engine/core/detail/S.h", true},
    };
    for (const Case& c : cases) {
        // The reason goes into the failure text, so a wrongly refused edge shows which rule
        // refused it.
        const std::string why = LayerRule::CheckInclude(graph, c.from, c.to);
        EXPECT_EQ(why.empty(), c.allowed) << c.from << " -> " << c.to << ": " << why;
    }
}

TEST(LayerRuleTest, LinksTheRuleForbids) {
    struct Case {
        const char* links;
        const char* fault;
    };
    // Each line replaces the list its library has in kGraph, so it repeats a permitted link where
    // it needs one and adds a single forbidden one. The fault texts are only the beginnings of the
    // messages.
    const Case cases[] = {
        {"links engine_math engine_core", "engine_math links engine_core: engine_core does not come before"},
        {"links engine_core engine_math foundation", "engine_core links foundation: the engine uses no project"},
        {"links foundation engine_content framework", "foundation links framework: foundation does not use"},
        {"links framework foundation engine_testing", "framework links engine_testing: product code uses the test"},
        {"links components framework game", "components links game: components read the game only through"},
        {"links game framework components", "game links components: game does not use components"},
    };
    // The unchanged graph must be free of faults, or the single fault expected per case could come
    // from elsewhere.
    EXPECT_EQ(Lines(LayerRule::CheckLinks(LayerGraph::Parse(kGraph))), "");
    for (const Case& c : cases) {
        // kGraph ends with a newline, so the added text becomes a line of its own.
        const std::vector<std::string> faults = LayerRule::CheckLinks(LayerGraph::Parse(kGraph + std::string(c.links)));
        ASSERT_EQ(faults.size(), 1u) << c.links << "\n" << Lines(faults);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
}

TEST(LayerRuleTest, AScanFindsEachForbiddenIncludeWithItsLine) {
    engine::testing::TempDir dir("layer-test");
    dir.Write("engine/math/V.h", "#pragma once\n");
    // "V.h" is found next to the including file and shares its library; <vector> is no file of the
    // project and gives no fault.
    dir.Write("engine/math/V.cpp", "#include \"V.h\"\n#include <vector>\n");
    dir.Write("engine/core/A.h", "#pragma once\n#include \"engine/math/V.h\"\n");
    // Only the third line is at fault: the name in the comment must not count, and the spaces
    // around # must not hide the include. The first line is allowed, as core is passed on through
    // content, foundation and framework.
    dir.Write("components/C.cpp",
              "#include \"engine/core/A.h\"\n"
              "// a comment naming game/Game/GameManager.h is no include\n"
              "  #  include <game/Game/GameManager.h>\n");
    dir.Write("game/Game/GameManager.h", "#pragma once\n");
    dir.Write("bench/B.cpp", "#include \"tests/W.h\"\n#include \"engine/core/A.h\"\n");
    dir.Write("tests/W.h", "#include \"engine/core/A.h\"\n");
    // Scanning this file would add a fault, since build/ belongs to no library; its absence below
    // shows that the folder is skipped.
    dir.Write("build/release/Generated.h", "#include \"tests/W.h\"\n");
    // kGraph names no root, so one is added for names such as "engine/math/V.h" to resolve inside
    // the temporary folder.
    const LayerGraph graph = LayerGraph::Parse("root " + dir.Dir() + "\n" + kGraph);
    std::vector<std::string> faults = IncludeScan::Check(dir.Dir(), graph);
    // Sorted so that the expected text does not depend on the order in which the scan visits
    // files.
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(Lines(faults),
              "bench/B.cpp:1: includes tests/W.h: benchmarks do not include tests\n"
              "components/C.cpp:3: includes game/Game/GameManager.h: components read the game only through "
              "game/MainCamera/MainCamera.h\n");
}

TEST(LayerRuleTest, AnUnreadableGraphLineIsAnError) {
    // A known word with too few arguments, a library used before its declaration and an unknown
    // word each have to throw.
    EXPECT_THROW(LayerGraph::Parse("library engine_core\n"), std::runtime_error);
    EXPECT_THROW(LayerGraph::Parse("links engine_core engine_math\n"), std::runtime_error);
    EXPECT_THROW(LayerGraph::Parse("requires engine_core\n"), std::runtime_error);
}

}  // namespace
}  // namespace layers
