#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Device.h"
#include "engine/render/detail/Frame.h"
#include "engine/render/detail/Gui.h"
#include "engine/render/detail/Primitives.h"

namespace engine {

namespace detail {

/// The inverse of the item's transform: the one its transform keeps, when the item came with it.
Matrix4x4 WorldToObject(const DrawItem& item) {
    return item.transform ? item.transform->WorldToLocalMatrix() : item.objectToWorld.Inverse();
}

// Small transparent meshes drawn one after another with the same material are merged into one draw: they are
// usually rebuilt every frame anyway (sight fans, lines, sprites), and a draw call costs more than their
// vertices.
struct Batcher {
    static constexpr int kMaxVertices = 300;
    std::vector<std::unique_ptr<Mesh>> pool;
    size_t used = 0;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int> t;

    // Opaque meshes keep their own static buffers: merging them would upload them again every frame.
    static bool Batchable(const DrawItem& item) {
        const Mesh* m = item.mesh;
        return item.queue > RenderQueue::kOpaqueLast && m->IsReadable() && m->SubMeshCount() == 1 &&
               m->VertexCount() <= kMaxVertices;
    }
    static bool SameBatch(const DrawItem& a, const DrawItem& b) {
        return a.material == b.material && a.mainTexture == b.mainTexture && a.queue == b.queue &&
               a.sortingOrder == b.sortingOrder && Batchable(b);
    }
    void Reset() { used = 0; }
    /// Merges items into world space; the result is drawn with an identity transform.
    Mesh* Merge(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, size_t first, size_t last) {
        v.clear();
        n.clear();
        uv.clear();
        c.clear();
        t.clear();
        for (size_t k = first; k < last; ++k) {
            const DrawItem& item = items[order[k]];
            const Mesh& m = *item.mesh;
            const int base = static_cast<int>(v.size());
            const Matrix4x4& world = item.objectToWorld;
            const Matrix4x4 normalMatrix = WorldToObject(item).Transpose();
            for (auto& p : m.Vertices()) v.push_back(world.MultiplyPoint3x4(p));
            if (m.Normals().empty()) {
                n.insert(n.end(), m.Vertices().size(), Vector3(0, 1, 0));
            } else {
                for (auto& x : m.Normals()) n.push_back(normalMatrix.MultiplyVector(x).Normalized());
            }
            if (m.Uv().empty()) {
                uv.insert(uv.end(), m.Vertices().size(), Vector2());
            } else {
                uv.insert(uv.end(), m.Uv().begin(), m.Uv().end());
            }
            if (m.Colors().empty()) {
                c.insert(c.end(), m.Vertices().size(), Color::White());
            } else {
                c.insert(c.end(), m.Colors().begin(), m.Colors().end());
            }
            // A mirroring transform turns the winding over; turn it back so that culling still works.
            const bool mirrored = world.Determinant() < 0;
            const auto& tris = m.GetTriangles(0);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                t.push_back(base + tris[i]);
                t.push_back(base + (mirrored ? tris[i + 2] : tris[i + 1]));
                t.push_back(base + (mirrored ? tris[i + 1] : tris[i + 2]));
            }
        }
        if (used == pool.size()) {
            pool.push_back(std::make_unique<Mesh>());
            pool.back()->Name("Batch");
            pool.back()->MarkDynamic();
        }
        Mesh* mesh = pool[used++].get();
        mesh->Clear();
        mesh->Vertices(v);
        mesh->Normals(n);
        mesh->Uv(uv);
        mesh->Colors(c);
        mesh->Triangles(t);
        return mesh;
    }
};

// Opaque parts that share a mesh and a shader are drawn together, one instance each. Materials that set nothing
// but their colour pass it per instance, so the parts of every unit rig share a few draws; a material with other
// values draws only its own parts together.
struct Instancing {
    static bool Opaque(const DrawItem& item) { return item.queue <= RenderQueue::kOpaqueLast; }
    static bool ColourOnly(const Material* material) {
        if (!material) return true;
        for (const auto& p : material->Properties()) {
            if (p.id != Material::kColorId()) return false;
        }
        return true;
    }
    /// Works out what the sort and the draws read of the item's material.
    static void Classify(DrawItem& item) {
        item.shader = item.material ? item.material->GetShader() : Shader::Find("Hidden/InternalError");
        item.shared = ColourOnly(item.material) ? nullptr : item.material;
    }
    static bool SameDraw(const DrawItem& a, const DrawItem& b) {
        return Opaque(a) && Opaque(b) && a.queue == b.queue && a.mesh == b.mesh && a.subMesh == b.subMesh &&
               a.mainTexture == b.mainTexture && a.shader == b.shader && a.shared == b.shared;
    }
    static Color Tint(const DrawItem& item) {
        return item.material && !item.shared ? item.material->GetColor() : Color::White();
    }
};

struct FrameState {
    std::unique_ptr<RenderTexture> proxy;
    DrawList list;
    std::vector<uint32_t> order;
    Batcher batcher;
    std::vector<InstanceData> instances;
    std::shared_ptr<Mesh> coarseSphere;
};

// Spheres that cover only a few pixels are drawn with fewer facets: the driver pays for every triangle, and at that
// size the facets do not show. Diameters in pixels, measured along the target's height.
constexpr float kCoarseSphereBelowPixels = 20.0f;

void UseCoarseSpheres(FrameState& state, const CameraView& view, float targetHeight) {
    const Mesh* sphere = LiveSharedSphere();
    if (!sphere) return;
    const float pixelsPerUnit = std::fabs(view.projection(1, 1)) * 0.5f * targetHeight;
    for (DrawItem& item : state.list.items) {
        if (item.mesh != sphere || item.queue > RenderQueue::kOpaqueLast) continue;
        const Matrix4x4& m = item.objectToWorld;
        float scale = 0.0f;
        for (int column = 0; column < 3; ++column) {
            const Vector3 axis(m(0, column), m(1, column), m(2, column));
            scale = std::max(scale, axis.Magnitude());
        }
        const Vector4 clip = view.viewProjection * Vector4(m(0, 3), m(1, 3), m(2, 3), 1.0f);
        if (clip.w <= 1e-6f) continue;
        // The shared sphere's diameter is 1.
        if (scale * pixelsPerUnit / clip.w >= kCoarseSphereBelowPixels) continue;
        if (!state.coarseSphere) state.coarseSphere = CreateCoarseSphere();
        item.mesh = state.coarseSphere.get();
    }
}

BlitViewport g_blitViewport;

CameraView ViewOf(Camera& camera) {
    CameraView view;
    view.camera = &camera;
    Transform& t = camera.GetSceneObject()->GetTransform();
    view.position = t.Position();
    view.forward = t.Forward();
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.orthographic = camera.Orthographic();
    view.deltaTime = Time::DeltaTime();
    return view;
}

/// Draw order: by queue; transparent items by sorting order, then back to front; opaque items so that those that
/// can share an instanced draw end up next to each other. Ties keep the order of submission.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue > RenderQueue::kOpaqueLast) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
    } else {
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.shared != b.shared) return a.shared < b.shared;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.mainTexture != b.mainTexture) return a.mainTexture < b.mainTexture;
    }
    return a.sequence < b.sequence;
}

void SortItems(FrameState& state) {
    auto& items = state.list.items;
    for (DrawItem& item : items) Instancing::Classify(item);
    auto& order = state.order;
    order.resize(items.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return DrawsBefore(items[a], items[b]); });
}

/// Binds the pass's target and viewport, cleared as the camera asks.
void BeginPass(Device& d, const Camera& camera, RenderTexture* target, const Rect& pixels) {
    const int px = static_cast<int>(pixels.x), py = static_cast<int>(pixels.y);
    const int pw = static_cast<int>(pixels.width), ph = static_cast<int>(pixels.height);
    d.InvalidateState();
    d.BindTarget(target);
    d.Viewport(px, py, pw, ph);
    const CameraClear clear = camera.ClearFlags();
    if (clear == CameraClear::Nothing) return;
    const Color background = camera.BackgroundColor();
    const bool colour = clear == CameraClear::Skybox || clear == CameraClear::SolidColor;
    d.Clear(colour ? &background : nullptr, true, false, px, py, pw, ph);
    d.BindTarget(target);
    d.Viewport(px, py, pw, ph);
}

/// The opaque items come first in the order; their instances are uploaded once for the pass.
void UploadInstances(FrameState& state, Device& d) {
    auto& instances = state.instances;
    instances.clear();
    for (uint32_t index : state.order) {
        const DrawItem& item = state.list.items[index];
        if (!Instancing::Opaque(item)) break;
        instances.push_back(InstanceData::Make(item.objectToWorld, WorldToObject(item), Instancing::Tint(item)));
    }
    if (!instances.empty()) d.UploadInstances(instances);
}

/// Whether the shader draws the item as one of the instances of a draw.
bool DrawsInstanced(const DrawItem& item, const Shader& shader) {
    return Instancing::Opaque(item) && shader.Description().instanced;
}

/// The end of the run of items from `first` that one draw with the shader covers: an instanced draw, a merged
/// batch or one item.
size_t RunEnd(const FrameState& state, size_t first, const Shader& shader, bool replacing) {
    const auto& items = state.list.items;
    const auto& order = state.order;
    const DrawItem& item = items[order[first]];
    size_t end = first + 1;
    if (DrawsInstanced(item, shader)) {
        while (end < order.size() && Instancing::SameDraw(item, items[order[end]])) ++end;
    } else if (!replacing && Batcher::Batchable(item)) {
        while (end < order.size() && Batcher::SameBatch(item, items[order[end]])) ++end;
    }
    return end;
}

/// Draws the run of items [first, end) with the shader; false when nothing could be drawn.
bool DrawRun(FrameState& state, Device& d, Shader& shader, size_t first, size_t end, const FrameUniforms& frame,
             uint64_t stamp) {
    const DrawItem& item = state.list.items[state.order[first]];
    const bool instanced = DrawsInstanced(item, shader);
    const bool merged = !instanced && end - first > 1;
    Mesh* mesh = merged ? state.batcher.Merge(state.list.items, state.order, first, end) : item.mesh;
    const int subMesh = merged ? 0 : item.subMesh;
    Program* program = d.GetProgram(shader);
    if (!program) return false;
    if (!mesh->BindForDraw()) return false;
    const Mesh::Range range = mesh->SubMeshRange(subMesh);
    if (range.count == 0) return false;
    d.UseProgram(*program);
    d.ApplyState(shader.Description());
    d.SetFrameUniforms(*program, frame, stamp);
    if (instanced) {
        // Colour-only materials leave every value at its default; the colour comes with each instance.
        d.SetMaterialUniforms(*program, item.shared, item.mainTexture);
        d.DrawInstanced(range.first, range.count, first, static_cast<int>(end - first));
    } else {
        // A merged batch is in world space already.
        if (merged) {
            d.SetObjectTransform(Matrix4x4::Identity(), Matrix4x4::Identity());
        } else {
            d.SetObjectTransform(item.objectToWorld, WorldToObject(item));
        }
        d.SetMaterialUniforms(*program, item.material, item.mainTexture);
        d.DrawIndexed(range.first, range.count);
    }
    return true;
}

void DrawList::Add(Mesh* mesh, int subMesh, Material* material, const Matrix4x4& objectToWorld, const Vector3& center,
                   int sortingOrder, Texture* mainTexture, const Transform* transform) {
    DrawItem item;
    item.transform = transform;
    item.mesh = mesh;
    item.subMesh = subMesh;
    item.material = material;
    item.mainTexture = mainTexture;
    item.objectToWorld = objectToWorld;
    item.queue = material ? material->RenderQueue() : RenderQueue::kGeometry;
    item.sortingOrder = sortingOrder;
    item.depth = Vector3::Dot(center - view_->position, view_->forward);
    item.sequence = static_cast<uint32_t>(items.size());
    items.push_back(item);
}

}  // namespace detail

namespace {

template <class T>
void Erase(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

bool IsLive(Behaviour* b) { return b && b->IsActiveAndEnabled(); }

}  // namespace

RenderPipeline::RenderPipeline(Engine& engine) : engine_(engine), state_(new detail::FrameState()) {
    hooks_.push_back(engine_.AddHook(frame::kRender, [this] { RenderFrame(); }));
    hooks_.push_back(engine_.AddHook(frame::kPresent, [this] { EndOfFrame(); }));
    AddOverlay(frame::kGuiOverlay, [] { detail::RunGuiPass(); });
}

RenderPipeline::~RenderPipeline() {
    if (auto* d = detail::Device::Current(); d && d->ScreenProxy() == state_->proxy.get()) d->ScreenProxy(nullptr);
    for (auto id : hooks_) engine_.RemoveHook(id);
    delete state_;
}

RenderPipeline& RenderPipeline::Get() { return Engine::Current().Service<RenderPipeline>(); }

RenderPipeline* RenderPipeline::GetIfAny() {
    Engine* e = Engine::CurrentIfAny();
    return e ? e->ServiceIfAny<RenderPipeline>() : nullptr;
}

RenderPipeline::OverlayId RenderPipeline::AddOverlay(int order, std::function<void()> draw) {
    OverlayId id = nextOverlay_++;
    Overlay o{id, order, std::move(draw)};
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int ord, const Overlay& x) { return ord < x.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderPipeline::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderPipeline::Add(Camera* c) { cameras_.push_back(c); }
void RenderPipeline::Remove(Camera* c) { Erase(cameras_, c); }
void RenderPipeline::Add(Renderer* r) { renderers_.push_back(r); }
void RenderPipeline::Remove(Renderer* r) { Erase(renderers_, r); }
void RenderPipeline::Add(Light* l) { lights_.push_back(l); }
void RenderPipeline::Remove(Light* l) { Erase(lights_, l); }

void RenderPipeline::RenderFrame() {
    stats_ = {};
    detail::Device* d = detail::Device::Current();
    if (d) {
        const int sw = Screen::Width(), sh = Screen::Height();
        if (Graphics::Backend() == GraphicsBackend::Offscreen) {
            d->Context().Resize(sw, sh);
            d->ScreenProxy(nullptr);
        } else if (sw != d->Context().Width() || sh != d->Context().Height()) {
            auto& proxy = state_->proxy;
            if (!proxy || proxy->Width() != sw || proxy->Height() != sh) {
                proxy = std::make_unique<RenderTexture>(sw, sh, 24);
                proxy->Name("Screen");
            }
            d->ScreenProxy(proxy.get());
        } else {
            d->ScreenProxy(nullptr);
        }
        d->InvalidateState();
        d->BindTarget(nullptr);
        const Color black(0, 0, 0, 1);
        d->Clear(&black, true, true);
    }
    std::vector<Camera*> live;
    for (Camera* c : cameras_) {
        if (IsLive(c)) live.push_back(c);
    }
    std::stable_sort(live.begin(), live.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    std::vector<Ptr<Camera>> handles(live.begin(), live.end());
    for (auto& c : handles) {
        if (c && c->IsActiveAndEnabled()) RenderCamera(*c);
    }
    RunOverlays();
    RenderTexture::Active(nullptr);
}

void RenderPipeline::RunOverlays() {
    detail::Device* d = detail::Device::Current();
    // Overlays may add or remove overlays.
    std::vector<OverlayId> ids;
    for (auto& o : overlays_) ids.push_back(o.id);
    for (OverlayId id : ids) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
        if (it == overlays_.end()) continue;
        if (d) {
            d->InvalidateState();
            d->BindTarget(nullptr);
        }
        auto draw = it->draw;
        draw();
    }
}

void RenderPipeline::EndOfFrame() {
    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : work) fn();
    if (!autoPresent_) return;
    Graphics::Present();
    ++presentedFrames_;
}

void RenderPipeline::RenderCamera(Camera& camera, Shader* replacement, const std::string& tag) {
    // A camera rendering another camera inside its own pass is allowed, but not without end.
    if (renderDepth_ > 4) return;
    ++renderDepth_;
    ++stats_.cameras;
    RenderTexture* target = camera.TargetTexture();
    Rect pixels = camera.PixelRect();
    if (!camera.HasPostProcess()) {
        DrawPass(camera, target, pixels, replacement, tag);
    } else {
        int w = std::max(1, static_cast<int>(pixels.width));
        int h = std::max(1, static_cast<int>(pixels.height));
        RenderTexture* src = RenderTexture::GetTemporary(w, h, 24);
        DrawPass(camera, src, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), replacement, tag);
        auto effects = camera.Effects();
        for (size_t i = 0; i < effects.size(); ++i) {
            bool last = i + 1 == effects.size();
            RenderTexture* dst = last ? target : RenderTexture::GetTemporary(w, h, 0);
            if (last) detail::g_blitViewport = {true, target, pixels};
            effects[i].fn(*src, dst);
            detail::g_blitViewport = {};
            RenderTexture::ReleaseTemporary(src);
            src = dst;
        }
        if (src && src != target) RenderTexture::ReleaseTemporary(src);
    }
    --renderDepth_;
}

void RenderPipeline::DrawPass(Camera& camera, RenderTexture* target, const Rect& pixels, Shader* replacement,
                              const std::string& tag) {
    // Drawing nothing (the null backend), the draw list would be built for nobody.
    detail::Device* d = detail::Device::Current();
    if (!d) return;
    const detail::CameraView view = detail::ViewOf(camera);
    CollectItems(camera, view);
    detail::UseCoarseSpheres(*state_, view, pixels.height);
    detail::SortItems(*state_);
    detail::BeginPass(*d, camera, target, pixels);
    DrawItems(*d, FrameUniformsOf(view), replacement, tag);
    d->UnbindMesh();
}

void RenderPipeline::CollectItems(Camera& camera, const detail::CameraView& view) {
    auto& list = state_->list;
    list.Reset(view);
    const uint32_t mask = camera.CullingMask();
    // Renderers may be added while submitting (a particle system spawning): iterate over a copy.
    std::vector<Renderer*> renderers = renderers_;
    for (Renderer* r : renderers) {
        if (!IsLive(r)) continue;
        int layer = r->GetSceneObject()->Layer();
        if (layer < 0 || layer > 31 || (mask & (1u << layer)) == 0) continue;
        r->Submit(list);
    }
    stats_.items += static_cast<int>(list.items.size());
}

detail::FrameUniforms RenderPipeline::FrameUniformsOf(const detail::CameraView& view) const {
    detail::FrameUniforms frame;
    frame.viewProjection = view.viewProjection;
    frame.ambient = RenderSettings::AmbientLight();
    for (Light* l : lights_) {
        if (!IsLive(l)) continue;
        frame.lightDir = -l->GetSceneObject()->GetTransform().Forward();
        frame.lightColor = l->Color() * l->Intensity();
        break;
    }
    return frame;
}

void RenderPipeline::DrawItems(detail::Device& d, const detail::FrameUniforms& frame, Shader* replacement,
                               const std::string& tag) {
    const auto& items = state_->list.items;
    const auto& order = state_->order;
    const uint64_t stamp = d.NextPassStamp();
    // With a tag, the replacement draws only the items whose shader has the replacement's render type.
    const std::string* replacementType = replacement && !tag.empty() ? &replacement->Description().renderType : nullptr;
    state_->batcher.Reset();
    detail::UploadInstances(*state_, d);
    for (size_t k = 0; k < order.size();) {
        Shader* shader = items[order[k]].shader;
        if (replacement) {
            if (replacementType && shader->Description().renderType != *replacementType) {
                k = detail::RunEnd(*state_, k, *shader, true);
                continue;
            }
            shader = replacement;
        }
        const size_t end = detail::RunEnd(*state_, k, *shader, replacement != nullptr);
        if (detail::DrawRun(*state_, d, *shader, k, end, frame, stamp)) ++stats_.drawCalls;
        k = end;
    }
}

}  // namespace engine
