/*
 * Builds a long-lived engine with one scene and pushes inputs through the content readers and,
 * where a template comes out, through its whole object life. Results and reported errors aren't
 * compared with anything: a run passes by getting to its end without a crash. The engine, the
 * scene and the fixed dependencies are shared by successive runs, so each run destroys the roots
 * and copies it made before the next begins.
 */
#pragma once

// Feeds one input to every content reader: as a template, a scene, a data asset and a catalog; whatever
// reads is built, woken, copied and destroyed. Shared by the libFuzzer target and the bounded mutation test.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Catalog.h"
#include "engine/content/Instantiate.h"
#include "engine/content/detail/Builder.h"
#include "engine/content/detail/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace fuzz {

/// What fuzzed files may point to: one template and one data asset, read from fixed text.
class FixedDependencies final : public engine::detail::DependencySource {
public:
    // Passes itself as the dependency source while the maps are still being filled. That works
    // because the members are built before this body runs, and an address not yet stored is
    // answered as missing.
    FixedDependencies() {
        auto t = engine::detail::ReadTemplate(kUnit, "unit.json", "Units/Unit.prefab", false, *this);
        // Stored even if reading gave no result; the lookups below test the pointer and then
        // report the address as missing.
        templates_["Units/Unit.prefab"] = t.desc;
        auto d = engine::detail::ReadDataAsset(kParams, "params.json", "Params/P.asset", *this);
        assets_["Params/P.asset"] = d.asset;
    }

    std::shared_ptr<const engine::detail::TemplateDesc> Template(const std::string& address,
                                                                 std::string& error) override {
        auto it = templates_.find(address);
        if (it == templates_.end() || !it->second) {
            error = "missing address \"" + address + "\"";
            return nullptr;
        }
        return it->second;
    }

    // Tries the data assets first, then wraps a known template in an engine::Template. The
    // returned pointer isn't owned by the caller and holds as long as this object lives.
    engine::Object* Asset(const std::string& address, std::string& error) override {
        if (auto it = assets_.find(address); it != assets_.end() && it->second) return it->second.get();
        if (auto it = templates_.find(address); it != templates_.end() && it->second) {
            // The wrapper is made on the first request and kept, so asking twice for one address
            // gives the same object.
            auto& keep = templateAssets_[address];
            if (!keep) keep = std::make_shared<engine::Template>(it->second);
            return keep.get();
        }
        error = "missing address \"" + address + "\"";
        return nullptr;
    }

    static constexpr const char* kUnit = R"({"objects": [{"id": 1, "name": "Unit", "components": [
        {"id": 2, "type": "Tests.Content.Unit", "fields": {"_speed": 2, "_target": {"ref": 3}}}],
        "children": [{"id": 3, "name": "Model", "components": [{"id": 4, "type": "Tests.Content.Marker"}]}]}]})";
    static constexpr const char* kParams = R"({"type": "Tests.Content.Params", "fields": {"_gravity": 1}})";

private:
    std::map<std::string, std::shared_ptr<const engine::detail::TemplateDesc>> templates_;
    std::map<std::string, std::shared_ptr<engine::Object>> assets_;
    std::map<std::string, std::shared_ptr<engine::Template>> templateAssets_;
};

class Harness {
public:
    // The test types are registered first, since the fixed texts read by FixedDependencies name
    // them.
    Harness() {
        ctest::RegisterTypes();
        engine::Log::SetStderrEnabled(false);
        engine_ = std::make_unique<engine::Engine>();
        engine::Layers::SetName(8, "Unit");
        scene_ = &engine_->Scenes().CreateScene("Fuzz");
        deps_ = std::make_unique<FixedDependencies>();
    }

    void Run(std::string_view text) {
        // The log is reached through a static call and outlives a run, so it is emptied for each
        // input.
        ctest::Unit::WakeLog().clear();
        // The same text is read twice, first with the scene flag off and then with it on.
        for (bool scene : {false, true}) {
            auto result = engine::detail::ReadTemplate(text, "fuzz.json", "Fuzz", scene, *deps_);
            if (!result.desc) continue;
            engine::detail::BuiltRoots built = engine::detail::Build(*result.desc, scene_);
            for (size_t i = 0; i < built.roots.size(); ++i) {
                // built.active runs parallel to built.roots; a root flagged inactive is left as it
                // was built.
                if (built.active[i]) built.roots[i]->SetActive(true);
            }
            for (engine::SceneObject* root : built.roots) {
                // The copy is made while the root is still whole, before its events are invoked.
                // Both are then destroyed at once, which keeps the shared scene from filling up
                // over many inputs.
                engine::SceneObject* copy = engine::Instantiate(root);
                if (auto* unit = root->GetComponentInChildren<ctest::Unit>(true)) {
                    unit->_onHit.Invoke();
                    unit->_onScore.Invoke(1);
                }
                engine::DestroyImmediate(copy);
                engine::DestroyImmediate(root);
            }
            // The frame comes after the destruction, so the engine has to get through an update
            // with those objects already gone.
            engine_->Frame(0.02f);
        }
        auto data = engine::detail::ReadDataAsset(text, "fuzz.json", "Fuzz", *deps_);
        std::vector<std::string> errors;
        engine::Catalog::Parse(text, "fuzz", "fuzz/catalog.json", errors);
    }

private:
    // Declared before deps_, so it is destroyed after the assets and templates held there.
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<FixedDependencies> deps_;
};

}  // namespace fuzz
