/*
 * Keeps the lists of canvases, event systems, grids and running fades, and drives them from engine
 * hooks: layout, then fades, then drawing as a pipeline overlay. Drawing refreshes the layout,
 * sorts the root canvases and flattens each one's graphics into batches of equal material and
 * texture. Raycast uses the same subtree walk and canvas order, so its hits come out in reverse
 * drawing order. The canvas, grid and event-system lists hold plain pointers, so an object must be
 * removed before it is destroyed.
 */
#include "engine/ui/detail/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::detail {
namespace {

template <class T>
void Erase(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    // Keeps the order of the rest, which matters because registration order settles ties between
    // canvases. An absent pointer is ignored.
    if (it != v.end()) v.erase(it);
}

bool Live(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

/// Screen pixels to clip space, every vertex on the near plane so that no scene depth hides the UI.
Matrix4x4 PixelProjection(float width, float height) {
    Matrix4x4 m = Matrix4x4::Identity();
    // Maps 0 to -1 and the full width to 1: at width 1920, pixel 960 lands on 0.
    m(0, 0) = 2.0f / width;
    m(0, 3) = -1.0f;
    m(1, 1) = 2.0f / height;
    m(1, 3) = -1.0f;
    m(2, 2) = 0.0f;
    m(2, 3) = -1.0f;
    return m;
}

/// Walks a canvas's subtree in drawing order, giving each live graphic with the canvas-group alpha above it.
/// Disabled nested canvases hide their subtree.
template <class Fn>
void WalkGraphics(SceneObject& o, bool root, float alpha, bool blocks, Fn& fn) {
    if (!o.ActiveInHierarchy()) return;
    if (!root) {
        // An enabled nested canvas is walked as part of its root. The root itself is not tested
        // here; the callers check it first.
        if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    }
    // Groups are gathered before any graphic is reported, so a group affects graphics on its own
    // object whatever the component order. Alpha and blocking are passed by value and do not leak
    // to siblings.
    for (auto& c : o.Components()) {
        auto* g = SceneObject::As<CanvasGroup>(c.get());
        if (!g || !Live(g)) continue;
        // A group of 0.5 under another of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
    }
    for (auto& c : o.Components()) {
        auto* g = SceneObject::As<Graphic>(c.get());
        if (g && Live(g) && !g->IsDestroying()) fn(*g, alpha, blocks);
    }
    // Children come after their parent and therefore draw over it.
    for (int i = 0; i < o.ChildCount(); ++i) WalkGraphics(*o.Child(i), false, alpha, blocks, fn);
}

/// Camera and world canvases draw first, by camera depth; overlays last. Within a kind, by sorting order.
struct CanvasOrder {
    int kind;  // 0 camera or world, 1 overlay
    float depth;
    int sortingOrder;
};

CanvasOrder OrderOf(const Canvas& c) {
    const Camera* cam = c.EventCamera();
    // A canvas with no camera is ordered with the overlays, whatever its render mode.
    if (c.RenderMode() == RenderMode::ScreenSpaceOverlay || !cam) return {1, 0, c.SortingOrder()};
    return {0, cam->Depth(), c.SortingOrder()};
}

bool DrawsBefore(const CanvasOrder& a, const CanvasOrder& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sortingOrder < b.sortingOrder;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // After input is sampled, so that behaviours and events of the frame see rectangles fitting the screen.
    hooks_.push_back(engine_.AddHook(frame::kUiLayout, [this] { RefreshLayout(); }));
    hooks_.push_back(engine_.AddHook(frame::kUiFades, [this] { TickFades(); }));
    overlay_ = engine_.Service<RenderPipeline>().AddOverlay(frame::kCanvasOverlay, [this] { DrawCanvases(); });
}

// The hooks and the overlay capture this object, so they must be gone before it is. The pipeline
// may have been torn down already, which is why it is looked up without being required.
UiSystem::~UiSystem() {
    for (auto id : hooks_) engine_.RemoveHook(id);
    if (auto* pipeline = engine_.ServiceIfAny<RenderPipeline>()) pipeline->RemoveOverlay(overlay_);
}

UiSystem& UiSystem::Get() { return Engine::Current().Service<UiSystem>(); }

UiSystem* UiSystem::GetIfAny() {
    Engine* e = Engine::CurrentIfAny();
    return e ? e->ServiceIfAny<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    MarkChanged();
}

void UiSystem::Remove(Canvas* canvas) {
    Erase(canvases_, canvas);
    MarkChanged();
}

void UiSystem::Add(EventSystem* system) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), system) == eventSystems_.end()) {
        eventSystems_.push_back(system);
    }
}

void UiSystem::Remove(EventSystem* system) { Erase(eventSystems_, system); }

void UiSystem::Add(GridLayoutGroup* grid) { grids_.push_back(grid); }

void UiSystem::Remove(GridLayoutGroup* grid) { Erase(grids_, grid); }

// The earliest one still registered is current; when it is removed, the next takes over.
EventSystem* UiSystem::CurrentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

void UiSystem::StartFade(Graphic* graphic) {
    for (auto& f : fades_) {
        // One entry per graphic, or its fade would advance twice in a tick.
        if (f.Get() == graphic) return;
    }
    fades_.emplace_back(graphic);
}

void UiSystem::TickFades() {
    if (fades_.empty()) return;
    const float dt = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // Walks a copy and rebuilds the list, so a fade started while another advances does not
    // disturb the loop.
    auto running = fades_;
    fades_.clear();
    for (auto& f : running) {
        // Finished fades and empty handles are dropped by not being put back.
        if (f && f->AdvanceFade(dt, unscaled)) fades_.push_back(f);
    }
}

void UiSystem::RefreshLayout() {
    auto canvases = canvases_;
    // Handles to a copy of the list, so that canvases may come and go while layout runs; each
    // handle is checked before use.
    std::vector<Ptr<Canvas>> handles(canvases.begin(), canvases.end());
    for (auto& c : handles) {
        if (!c || !c->IsRootCanvas()) continue;
        // Works from the outside in: the root rectangle first, then the rectangles below it, then
        // the grids.
        c->UpdateRootRect();
        SceneObject* o = c->GetSceneObject();
        if (auto* rt = c->GetRectTransform()) rt->SyncSubtree();
        // The walk finds the live grids in the canvas, in the order they lay out; without one, it would find none.
        if (std::none_of(grids_.begin(), grids_.end(), [](GridLayoutGroup* g) { return Live(g); })) continue;
        for (auto* grid : o->GetComponentsInChildren<GridLayoutGroup>()) {
            if (Live(grid)) grid->SetLayout();
        }
    }
}

void UiSystem::DrawCanvases() {
    stats_ = {};
    // Catches changes made since the layout hook ran this frame.
    RefreshLayout();
    // Drawing nothing, the canvases' batches would be built for nobody.
    if (Graphics::Backend() == GraphicsBackend::Null) return;
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        // Nested canvases are left out because their root's walk draws them.
        if (Live(c) && c->IsRootCanvas()) roots.push_back(c);
    }
    // Stable, so canvases of equal order draw in registration order, which Raycast reverses
    // through its canvas index.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return DrawsBefore(OrderOf(*a), OrderOf(*b)); });
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (Canvas* c : roots) {
        if (c->RenderMode() == RenderMode::WorldSpace) {
            std::vector<Camera*> cams;
            for (Camera* cam : RenderPipeline::Get().Cameras()) {
                const int layer = c->GetSceneObject()->Layer();
                // Only cameras that draw to the screen and see the canvas's layer count. The mask
                // keeps the shift in range: layer 33 tests bit 1.
                if (Live(cam) && !cam->TargetTexture() && (cam->CullingMask() & (1u << (layer & 31)))) {
                    cams.push_back(cam);
                }
            }
            std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
            for (Camera* cam : cams) {
                const Matrix4x4 vp = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
                DrawCanvas(*c, &vp, cam, cam->PixelRect());
            }
            continue;
        }
        // A camera canvas with no camera assigned passes null and is drawn in screen pixels like
        // an overlay.
        Camera* cam = c->RenderMode() == RenderMode::ScreenSpaceCamera ? c->WorldCamera() : nullptr;
        if (cam && !Live(cam)) continue;
        DrawCanvas(*c, nullptr, cam, screen);
    }
}

void UiSystem::DrawCanvas(Canvas& canvas, const Matrix4x4* worldViewProjection, const Camera* camera,
                          const Rect& viewport) {
    CanvasState& state = canvas.State();
    // Batches past this count stay allocated, so their buffers and meshes are reused. A world
    // canvas seen by two cameras is rebuilt for each.
    state.used = 0;
    ++stats_.canvases;
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    if (sw <= 0 || sh <= 0) return;
    // Camera canvases are flattened to screen pixels here, so that every screen canvas draws alike.
    Matrix4x4 cameraVp;
    Rect cameraPixels;
    const bool project = camera && !worldViewProjection;
    if (project) {
        cameraVp = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        cameraPixels = camera->PixelRect();
    }
    CanvasBatch* batch = nullptr;
    auto batchFor = [&](Material* m, Texture* t) -> CanvasBatch& {
        // Only the latest batch may grow, because joining an earlier one would change the drawing
        // order: materials A, B, A make three batches. The returned reference holds only until the
        // next call, which may reallocate the list.
        if (batch && batch->material == m && batch->texture == t) return *batch;
        if (state.used == state.batches.size()) state.batches.emplace_back();
        batch = &state.batches[state.used++];
        batch->material = m;
        batch->texture = t;
        batch->positions.clear();
        batch->uvs.clear();
        batch->colors.clear();
        batch->indices.clear();
        return *batch;
    };
    auto emit = [&](Graphic& g, float alpha, bool) {
        Color tint = g.CanvasRendererColor();
        tint.a *= alpha;
        if (tint.a <= 0) return;
        const VertexHelper& vh = g.Mesh();
        if (vh.CurrentIndexCount() == 0) return;
        const Matrix4x4 m = g.GetSceneObject()->GetTransform().LocalToWorldMatrix();
        Material* material = g.Material();
        std::vector<VertexHelper::Segment> segments = vh.Segments();
        // A mesh without segments is treated as one segment covering all its indices.
        if (segments.empty()) segments.push_back({g.MainTexture(), 0});
        const auto& verts = vh.Vertices();
        const auto& idx = vh.Indices();
        for (size_t s = 0; s < segments.size(); ++s) {
            const int first = segments[s].firstIndex;
            // A segment runs up to the start of the next one, and the last to the end of the
            // indices.
            const int end = s + 1 < segments.size() ? segments[s + 1].firstIndex : vh.CurrentIndexCount();
            if (end <= first) continue;
            // Finds the span of vertices this segment uses, so that only those are copied into its
            // batch.
            int lo = idx[static_cast<size_t>(first)], hi = lo;
            for (int i = first; i < end; ++i) {
                lo = std::min(lo, idx[static_cast<size_t>(i)]);
                hi = std::max(hi, idx[static_cast<size_t>(i)]);
            }
            CanvasBatch& b = batchFor(material, segments[s].texture ? segments[s].texture : g.MainTexture());
            const int base = static_cast<int>(b.positions.size());
            for (int v = lo; v <= hi; ++v) {
                const UIVertex& uv = verts[static_cast<size_t>(v)];
                Vector3 p = m.MultiplyPoint3x4(uv.position);
                if (project) {
                    const Vector4 clip = cameraVp * Vector4(p.x, p.y, p.z, 1.0f);
                    // Perspective divide, guarded against a zero w. A point at clip centre maps to
                    // 0.5, which in a camera rectangle 800 wide from x = 0 is pixel 400.
                    const float w = clip.w != 0 ? clip.w : 1.0f;
                    p = {cameraPixels.x + (clip.x / w * 0.5f + 0.5f) * cameraPixels.width,
                         cameraPixels.y + (clip.y / w * 0.5f + 0.5f) * cameraPixels.height, 0};
                }
                b.positions.push_back(p);
                b.uvs.push_back(uv.uv);
                b.colors.push_back(uv.color * tint);
            }
            // Shifts indices from the graphic's vertices to the batch's: with lo 4 and 10 vertices
            // already there, index 5 becomes 11.
            for (int i = first; i < end; ++i) b.indices.push_back(idx[static_cast<size_t>(i)] - lo + base);
        }
    };
    WalkGraphics(*canvas.GetSceneObject(), true, 1.0f, true, emit);

    // Positions are already in world space or screen pixels, so the meshes draw with an identity
    // model matrix and only this projection differs.
    const Matrix4x4 vp = worldViewProjection ? *worldViewProjection : PixelProjection(sw, sh);
    const Matrix4x4 identity = Matrix4x4::Identity();
    state.lastVertexCount = 0;
    for (size_t i = 0; i < state.used; ++i) {
        CanvasBatch& b = state.batches[i];
        if (!b.mesh) {
            b.mesh = std::make_unique<Mesh>();
            b.mesh->Name("Canvas Batch");
            b.mesh->MarkDynamic();
        }
        state.lastVertexCount += static_cast<int>(b.positions.size());
        b.mesh->Clear();
        b.mesh->Vertices(b.positions);
        b.mesh->Uv(b.uvs);
        b.mesh->Colors(b.colors);
        b.mesh->Triangles(b.indices);
        Graphics::DrawMeshNow(*b.mesh, 0, b.material, identity, vp, b.texture, viewport);
    }
    stats_.batches += static_cast<int>(state.used);
    stats_.vertices += state.lastVertexCount;
}

void UiSystem::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    struct Hit {
        RaycastResult result;
        CanvasOrder order;
        int canvasIndex;
    };
    int canvasIndex = 0;
    std::vector<Hit> hits;
    for (Canvas* c : canvases_) {
        if (!Live(c) || !c->IsRootCanvas()) continue;
        Camera* cam = c->EventCamera();
        if (c->RenderMode() != RenderMode::ScreenSpaceOverlay) {
            // A world canvas cannot be hit without a camera, while a camera canvas without one is
            // tested like an overlay, in line with OrderOf.
            if (c->RenderMode() == RenderMode::WorldSpace && !cam) continue;
            if (cam && !Live(cam)) continue;
        }
        const CanvasOrder order = OrderOf(*c);
        const int index = canvasIndex++;
        int depth = 0;
        auto test = [&](Graphic& g, float, bool blocks) {
            // Counted for each graphic walked, hit or not, so a larger depth always means drawn
            // later within the canvas.
            const int d = depth++;
            if (!blocks || !g.RaycastTarget()) return;
            RectTransform* rt = g.GetRectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, cam)) return;
            if (!g.IsRaycastLocationValid(screenPoint, cam)) return;
            RaycastResult r;
            r.gameObject.Reset(g.GetSceneObject());
            r.graphic.Reset(&g);
            r.canvas.Reset(c);
            r.screenPosition = screenPoint;
            r.depth = d;
            r.sortingOrder = c->SortingOrder();
            if (cam) r.distance = Vector3::Distance(cam->GetSceneObject()->GetTransform().Position(), rt->Position());
            hits.push_back({r, order, index});
        };
        WalkGraphics(*c->GetSceneObject(), true, 1.0f, true, test);
    }
    // Top-down: the reverse of drawing order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Compares canvas order first. On a tie the canvas registered later wins, then the graphic
        // drawn later, so the first result is the topmost.
        if (a.order.kind != b.order.kind || a.order.depth != b.order.depth ||
            a.order.sortingOrder != b.order.sortingOrder) {
            return DrawsBefore(b.order, a.order);
        }
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    for (auto& h : hits) out.push_back(std::move(h.result));
}

}  // namespace engine::detail
