#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class GridLayoutGroup;
class Graphic;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace engine::detail {

/// One draw of a canvas: consecutive graphics with the same material and texture.
struct CanvasBatch {
    Material* material = nullptr;
    Texture* texture = nullptr;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    std::unique_ptr<Mesh> mesh;
};

struct CanvasState {
    std::vector<CanvasBatch> batches;
    size_t used = 0;
    int lastVertexCount = 0;
    CanvasState();
    ~CanvasState();
};

/// Per-engine UI state: the live canvases and event systems, running colour fades, the per-frame layout
/// refresh and the canvas overlay of the render pipeline.
class UiSystem final : public EngineService {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    static UiSystem& Get();
    static UiSystem* GetIfAny();
    /// Something a canvas draws changed (any engine); cheap, callable without an engine.
    static void MarkChanged() { ++changeStamp_; }
    static uint64_t ChangeStamp() { return changeStamp_; }

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void Add(EventSystem* system);
    void Remove(EventSystem* system);
    EventSystem* CurrentEventSystem() const;
    /// Every grid layout group attached, so that the layout walks canvases for grids only while one is live.
    void Add(GridLayoutGroup* grid);
    void Remove(GridLayoutGroup* grid);

    void StartFade(Graphic* graphic);

    /// Root canvases' rectangles, layout groups and rectangles of every canvas.
    void RefreshLayout();
    /// Draws every canvas: camera and world canvases by camera depth, then overlays by sorting order.
    void DrawCanvases();
    /// Every raycast-target graphic under the screen point, top-down.
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& out);

    struct Stats {
        int canvases = 0;
        int batches = 0;
        int vertices = 0;
    };
    const Stats& LastStats() const { return stats_; }

private:
    void TickFades();
    void DrawCanvas(Canvas& canvas, const Matrix4x4* viewProjection, const Camera* camera, const Rect& viewport);

    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<GridLayoutGroup*> grids_;
    std::vector<Ptr<Graphic>> fades_;
    Engine& engine_;
    std::vector<Engine::HookId> hooks_;
    int overlay_ = 0;
    Stats stats_;
    static inline uint64_t changeStamp_ = 0;
};

}  // namespace engine::detail
