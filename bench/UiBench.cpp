#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiSystem.h"

namespace {

using namespace engine;

SceneObject* Rect(SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    auto* o = SceneObject::Create("Element");
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->AnchorMin(anchorMin);
    rt->AnchorMax(anchorMax);
    rt->SizeDelta(size);
    rt->AnchoredPosition(position);
    return o;
}

/// A game screen: 10 panels, each with a background, an icon, a button and a label (40 elements, 10 labels).
std::vector<Text*> BuildScreen() {
    Screen::SetSize(1080, 1920);
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->UiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->ReferenceResolution({1080, 1920});
    std::vector<Text*> labels;
    for (int i = 0; i < 10; ++i) {
        const float y = -100.0f - 170.0f * static_cast<float>(i);
        auto* panel = Rect(canvasObject, {0, 1}, {1, 1}, {0, y}, {-40, 150});
        panel->AddComponent<Image>()->Color(Color(0.2f, 0.2f, 0.3f, 0.8f));
        Rect(panel, {0, 0.5f}, {0, 0.5f}, {80, 0}, {120, 120})->AddComponent<Image>();
        auto* button = Rect(panel, {1, 0.5f}, {1, 0.5f}, {-120, 0}, {200, 100});
        button->AddComponent<Image>()->Color(Color(0.1f, 0.4f, 0.9f, 1));
        button->AddComponent<Button>();
        auto* label = Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 100})->AddComponent<Text>();
        label->FontSize(48);
        label->Alignment(TextAnchor::MiddleCenter);
        label->SetText("LEVEL " + std::to_string(i + 1) + " <color=#ffcc00>SCORE</color>");
        labels.push_back(label);
    }
    return labels;
}

// Layout and drawing of the screen as it stands (target: under 0.5 ms CPU per frame).
void BM_UiScreenOf40Elements_LayoutAndDraw(benchmark::State& state) {
    engine::testing::TestEngine test;
    BuildScreen();
    test.RunFrame();
    auto& ui = detail::UiSystem::Get();
    for (auto _ : state) ui.DrawCanvases();
    state.counters["batches"] = ui.LastStats().batches;
    state.counters["vertices"] = ui.LastStats().vertices;
}
BENCHMARK(BM_UiScreenOf40Elements_LayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same through the offscreen GL backend. Mesa's llvmpipe rasterises on the CPU in threads of its own, so
// this measures the software GPU as much as the UI's submission.
void BM_UiScreenOf40Elements_LayoutAndDraw_OffscreenGl(benchmark::State& state) {
    engine::testing::TestEngine test;
    std::string error;
    if (!Graphics::UseOffscreen(1080, 1920, &error)) {
        state.SkipWithError(("offscreen GL unavailable: " + error).c_str());
        return;
    }
    BuildScreen();
    test.RunFrame();
    auto& ui = detail::UiSystem::Get();
    for (auto _ : state) ui.DrawCanvases();
    Graphics::UseNull();
}
BENCHMARK(BM_UiScreenOf40Elements_LayoutAndDraw_OffscreenGl)->Unit(benchmark::kMicrosecond);

// The same with every label's text changing each frame (a counting score), so every label lays out again.
void BM_UiScreenOf40Elements_LabelsChangeEveryFrame(benchmark::State& state) {
    engine::testing::TestEngine test;
    auto labels = BuildScreen();
    test.RunFrame();
    auto& ui = detail::UiSystem::Get();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (auto* l : labels) l->SetText("SCORE " + std::to_string(n % 1000));
        ui.DrawCanvases();
    }
    state.counters["vertices"] = ui.LastStats().vertices;
}
BENCHMARK(BM_UiScreenOf40Elements_LabelsChangeEveryFrame)->Unit(benchmark::kMicrosecond);

// A whole engine frame of the headless runner with the screen up.
void BM_UiScreenOf40Elements_WholeFrame(benchmark::State& state) {
    engine::testing::TestEngine test;
    BuildScreen();
    for (auto _ : state) test.RunFrame();
}
BENCHMARK(BM_UiScreenOf40Elements_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
