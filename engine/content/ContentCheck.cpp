#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/content/detail/Builder.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

/// What the check's own engine takes over from the caller's: content names layers, whose names come from the
/// settings or were set on the layers themselves.
struct CallerSetup {
    Settings settings;
    std::array<std::string, Layers::kCount> layerNames;
    std::array<uint32_t, Layers::kCount> collisionMasks{};

    static CallerSetup OfCurrent() {
        CallerSetup setup;
        if (Engine::CurrentIfAny()) setup.settings = Settings::Instance();
        for (int i = 0; i < Layers::kCount; ++i) {
            setup.layerNames[static_cast<size_t>(i)] = Layers::LayerToName(i);
            setup.collisionMasks[static_cast<size_t>(i)] = Layers::CollisionMask(i);
        }
        return setup;
    }
    void ApplyTo(Engine& engine) const {
        for (int a = 0; a < Layers::kCount; ++a) {
            Layers::SetName(a, layerNames[static_cast<size_t>(a)]);
            for (int b = 0; b < Layers::kCount; ++b) {
                Layers::SetCollide(a, b, (collisionMasks[static_cast<size_t>(a)] >> b) & 1u);
            }
        }
        Settings::Instance() = settings;
        settings.Apply(&engine);
    }
};

}  // namespace

ContentCheckReport CheckContent(const std::string& dir, const std::function<void()>& extra) {
    ContentCheckReport report;
    // Every problem is logged as an error on its way; the capture collects them in order.
    LogCapture capture;
    const CallerSetup setup = CallerSetup::OfCurrent();
    {
        Engine engine;
        setup.ApplyTo(engine);
        Scene& scratch = engine.Scenes().CreateScene("ContentCheck");
        std::vector<std::string> mountErrors = Content::Mount(dir);
        for (auto& e : mountErrors) Log::Error(e);
        if (mountErrors.empty()) {
            for (const CatalogEntry& entry : Content::GetCatalog().Entries()) {
                ++report.entries;
                if (entry.kind == "scene") {
                    SceneHandle h = Content::LoadScene(entry.address, LoadSceneMode::Additive, false);
                    if (Scene* s = h.WaitForCompletion()) engine.Scenes().Unload(s);
                    continue;
                }
                AssetHandle h = Content::Load(entry.address);
                Object* asset = h.WaitForCompletion();
                if (auto* t = dynamic_cast<Template*>(asset)) {
                    detail::BuiltRoots built = detail::Build(t->Description(), &scratch);
                    for (SceneObject* root : built.roots) DestroyImmediate(root);
                }
                h.Release();
            }
            if (extra) extra();
        }
    }
    for (const LogEntry& e : capture.Entries()) {
        if (e.level != LogLevel::Error) continue;
        if (std::find(report.problems.begin(), report.problems.end(), e.message) == report.problems.end()) {
            report.problems.push_back(e.message);
        }
    }
    return report;
}

}  // namespace engine
