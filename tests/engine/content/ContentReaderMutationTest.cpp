// A short, deterministic run of random mutations over the fixtures: every mutant must read, build or fail
// cleanly. The long run is the libFuzzer target in tests/fuzz.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <string_view>

#include "ContentTestSupport.h"
#include "tests/fuzz/ContentFuzzHarness.h"
#include "tests/fuzz/MutateBytes.h"

namespace {

using Json = nlohmann::ordered_json;

const Json kReplacements[] = {
    nullptr,
    true,
    -1,
    0,
    3000000000LL,
    1e300,
    2.5,
    -0.0,
    "",
    "Run",
    "#FF00FF80",
    "Units/Unit.prefab",
    Json::array(),
    Json::array({1, 2, 3}),
    Json::array({1, "x"}),
    Json::object(),
    Json{{"ref", 1}},
    Json{{"ref", 2}},
    Json{{"ref", "1/2"}},
    Json{{"ref", "5/1/2"}},
    Json{{"ref", 99}},
    Json{{"asset", "Units/Unit.prefab"}},
    Json{{"asset", "Params/P.asset"}},
    Json{{"asset", "None"}},
    Json{{"template", "Units/Unit.prefab"}, {"overrides", {{"2", {{"fields", {{"_speed", 1}}}}}}}},
    Json{{"target", {{"ref", 1}}}, {"method", "Add"}, {"arg", 1}},
    Json::array({Json{{"target", {{"ref", 2}}}, {"method", "Hit"}}}),
};

// Replaces one node, picked at random over the whole tree, with a value from the table or another node.
void MutateTree(Json& root, std::mt19937& rng) {
    std::vector<Json*> nodes;
    std::vector<Json*> stack{&root};
    while (!stack.empty()) {
        Json* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        if (n->is_structured()) {
            for (auto& child : *n) stack.push_back(&child);
        }
    }
    Json* target = nodes[rng() % nodes.size()];
    switch (rng() % 4) {
        case 0:
            *target = *nodes[rng() % nodes.size()];
            break;
        case 1:
            if (target->is_object() && !target->empty()) {
                auto it = target->begin();
                std::advance(it, static_cast<long>(rng() % target->size()));
                target->erase(it);
                break;
            }
            [[fallthrough]];
        default:
            *target = kReplacements[rng() % std::size(kReplacements)];
            break;
    }
}

constexpr std::string_view kBytes = "{}[]\",:0123456789-.eE \\u\xC3\xFF";

TEST(ContentReaderMutationTest, MutatedFixturesNeverCrash) {
    std::vector<std::string> seeds;
    for (auto& e : std::filesystem::recursive_directory_iterator(ctest::kFixtures)) {
        if (e.is_regular_file() && e.path().extension() == ".json")
            seeds.push_back(ctest::TempContent::Slurp(e.path()));
    }
    // The fuzz target's seeds too: among them files nested past the limit and up to it, and a large one.
    for (auto& e : std::filesystem::directory_iterator("tests/fuzz/corpus")) {
        seeds.push_back(ctest::TempContent::Slurp(e.path()));
    }
    seeds.push_back(fuzz::FixedDependencies::kUnit);
    ASSERT_GT(seeds.size(), 15u);
    fuzz::Harness harness;
    // Nested a hundred thousand deep, which once ran the stack out.
    harness.Run(R"({"objects": [{"name": "A", "components": [{"type": "Tests.Content.Unit", "fields": {"_rows": )" +
                std::string(100000, '[') + std::string(100000, ']') + "}}]}]}");
    std::mt19937 rng(20240601);
    for (int i = 0; i < 5000; ++i) {
        std::string text = seeds[rng() % seeds.size()];
        if (i % 3 == 0) {
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) fuzz::MutateBytes(text, rng, kBytes);
        } else {
            Json tree = Json::parse(text, nullptr, false);
            if (tree.is_discarded()) continue;
            for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) MutateTree(tree, rng);
            text = tree.dump();
        }
        harness.Run(text);
    }
}

}  // namespace
