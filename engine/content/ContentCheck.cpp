#include "engine/content/ContentCheck.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/content/detail/Builder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

ContentCheckReport CheckContent(const std::string& dir, const std::function<void()>& extra) {
    ContentCheckReport report;
    // Every problem is logged as an error on its way; the capture collects them in order.
    LogCapture capture;
    {
        Engine engine;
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
