// Loading and instantiating a template of 200 objects carrying 600 components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Budgets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/testing/TempDir.h"

namespace {

using namespace engine;

// The fields cover different kinds of value to read: a number, a vector, a reference to another
// component and a list.
class Mover : public Behaviour {
    ENGINE_TYPE_NAME("Bench.Mover")
public:
    float _speed = 0;
    Vector3 _direction;
    Ptr<Mover> _next;
    std::vector<float> _weights;
};

class Tag : public Component {
    ENGINE_TYPE_NAME("Bench.Tag")
public:
    std::string _label;
    int _group = 0;
};

class Link : public Behaviour {
    ENGINE_TYPE_NAME("Bench.Link")
public:
    Ptr<Transform> _anchor;
    Color _tint;
};

// Runs before main, so the types are registered by the time a template is loaded. The type and
// field names must match the strings BigTemplate writes.
const bool registered = [] {
    TypeBuilder<Mover, Behaviour>("Bench.Mover")
        .Field("_speed", &Mover::_speed)
        .Field("_direction", &Mover::_direction)
        .Field("_next", &Mover::_next)
        .Field("_weights", &Mover::_weights)
        .Done();
    TypeBuilder<Tag, Component>("Bench.Tag").Field("_label", &Tag::_label).Field("_group", &Tag::_group).Done();
    TypeBuilder<Link, Behaviour>("Bench.Link").Field("_anchor", &Link::_anchor).Field("_tint", &Link::_tint).Done();
    return true;
}();

// A root with 199 descendants: 10 branches of 19 objects each, 3 components per object.
std::string BigTemplate() {
    std::string out;
    int nextId = 1;
    // A lambda cannot name itself, so it receives itself as self to build its children. Children
    // are built with a count of 0, which ends the recursion after one level.
    auto object = [&](const std::string& name, int depth, auto& self, int children) -> std::string {
        int id = nextId;
        // Each object takes four ids: its own, then Mover, Tag and Link. The root gets 1 to 4 and
        // Branch0 5 to 8. Advancing before the children are built keeps their ids distinct.
        nextId += 4;
        std::string o = "{\"id\": " + std::to_string(id) + ", \"name\": \"" + name +
                        "\", \"transform\": {\"position\": [1, 2, 3], \"rotation\": [0, 45, 0]}, \"components\": [";
        // The _next reference is id + 1, the Mover's own id, so each Mover points at itself.
        o += "{\"id\": " + std::to_string(id + 1) +
             ", \"type\": \"Bench.Mover\", \"fields\": {\"_speed\": 2.5, \"_direction\": [0, 0, 1], \"_next\": "
             "{\"ref\": " +
             std::to_string(id + 1) + "}, \"_weights\": [1, 2, 3]}},";
        o += "{\"id\": " + std::to_string(id + 2) +
             ", \"type\": \"Bench.Tag\", \"fields\": {\"_label\": \"unit\", \"_group\": 3}},";
        // Id 1 is the root, which is built first, so every Link in the tree refers to the same
        // object.
        o += "{\"id\": " + std::to_string(id + 3) +
             ", \"type\": \"Bench.Link\", \"fields\": {\"_anchor\": {\"ref\": 1}, \"_tint\": \"#FF8000FF\"}}]";
        if (children > 0) {
            o += ", \"children\": [";
            for (int c = 0; c < children; ++c) {
                if (c) o += ",";
                o += self(name + "_" + std::to_string(c), depth + 1, self, 0);
            }
            o += "]";
        }
        return o + "}";
    };
    // Root → 10 branch heads → 18 leaves each: 1 + 10 + 180 = 191; add 9 more leaves under the root.
    std::string root = object("Root", 0, object, 0);
    // Drops the root's closing brace so that a children list can be added; the "]}" further down
    // closes both again.
    root.pop_back();
    root += ", \"children\": [";
    for (int b = 0; b < 10; ++b) {
        if (b) root += ",";
        root += object("Branch" + std::to_string(b), 0, object, 18);
    }
    // The leading comma is valid because the ten branches already stand in the list. With these
    // nine the total is 200 objects and 600 components.
    for (int l = 0; l < 9; ++l) root += "," + object("Extra" + std::to_string(l), 1, object, 0);
    root += "]}";
    out = "{\"objects\": [" + root + "]}";
    return out;
}

class ContentFixture {
public:
    ContentFixture() {
        // Both files are written before Mount is called on their folder. The address "Big" is what
        // the benchmarks load.
        dir_.Write("catalog.json", R"({"assets": [{"address": "Big", "file": "big.json", "kind": "template"}]})");
        dir_.Write("big.json", BigTemplate());
        Log::SetStderrEnabled(false);
        engine_.Scenes().CreateScene("Bench");
        Content::Mount(dir_.Dir());
    }
    Engine& Get() { return engine_; }

private:
    // Declared before engine_, so it is constructed first and destroyed last: the folder object
    // outlives the engine.
    engine::testing::TempDir dir_{"content-bench"};
    Engine engine_;
};

int CountObjects(SceneObject& root) {
    int n = 0;
    root.VisitSubtree([&](SceneObject&) {
        ++n;
        return true;
    });
    return n;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    ContentFixture fixture;
    AssetHandle h = Content::Load("Big");
    // The cast gives null when the asset is not a Template. The error then marks the run as
    // failed, and the budget reporter skips it.
    auto* t = dynamic_cast<Template*>(h.WaitForCompletion());
    if (!t) {
        state.SkipWithError("the template did not load");
        return;
    }
    // One copy is made and destroyed before the timed loop, just to report how many objects an
    // instance has.
    SceneObject* probe = Instantiate(t);
    state.counters["objects"] = CountObjects(*probe);
    DestroyImmediate(probe);
    for (auto _ : state) {
        SceneObject* copy = Instantiate(t);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy is kept out of the measured time, yet done in each iteration so that
        // copies do not pile up.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
    // Released only after the loop, since every iteration instantiates from t.
    h.Release();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Loading alone: reading and checking the file into its description.
void BM_LoadTemplate(benchmark::State& state) {
    ContentFixture fixture;
    for (auto _ : state) {
        AssetHandle h = Content::Load("Big");
        benchmark::DoNotOptimize(h.WaitForCompletion());
        // Inside the timed loop, so the figure includes the release, and each Load is paired with
        // one Release.
        h.Release();
    }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadAndInstantiateTemplate(benchmark::State& state) {
    ContentFixture fixture;
    for (auto _ : state) {
        AssetHandle h = Content::Load("Big");
        SceneObject* copy = Instantiate(dynamic_cast<Template*>(h.WaitForCompletion()));
        // The handle goes as soon as the copy exists, so the release is timed while destroying the
        // copy is not.
        h.Release();
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
// With aggregates only, the reporter receives no single repetitions, and the budget below reads
// the median of the five.
BENCHMARK(BM_LoadAndInstantiateTemplate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The name must equal the benchmark's function name, or the row silently disappears. A median of
// 1500 microseconds becomes 1.5 ms and meets the limit of 2.
const bool kBudgets = bench::AddBudgets({
    bench::TimeAtMost("load and instantiate 200 objects", "BM_LoadAndInstantiateTemplate", 2, "ms"),
});

}  // namespace
