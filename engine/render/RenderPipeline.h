#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class Shader;
class RenderTexture;

namespace detail {
struct FrameState;
struct CameraView;
struct FrameUniforms;
class Device;
}  // namespace detail

/// The frame's drawing: cameras by depth (each with its image effects), then overlays in order (UI
/// canvases, the GUI pass), screen captures at the end of the frame, then the picture is shown.
class RenderPipeline final : public EngineService {
public:
    explicit RenderPipeline(Engine& engine);
    ~RenderPipeline() override;

    /// The pipeline of the current engine, made on first use.
    static RenderPipeline& Get();
    static RenderPipeline* GetIfAny();

    /// Overlays draw onto the screen after every camera; lower order first (frame::kCanvasOverlay, ...).
    using OverlayId = int;
    OverlayId AddOverlay(int order, std::function<void()> draw);
    void RemoveOverlay(OverlayId id);

    /// Runs the whole frame's drawing now (the Render hook calls this).
    void RenderFrame();
    /// Draws one camera into its target now.
    void RenderCamera(Camera& camera, Shader* replacement = nullptr, const std::string& replacementTag = {});

    /// Shows the picture at the end of each frame (on by default).
    bool AutoPresent() const { return autoPresent_; }
    void AutoPresent(bool value) { autoPresent_ = value; }
    /// Frames shown at their end so far.
    long PresentedFrames() const { return presentedFrames_; }

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int items = 0;
    };
    /// Counts of the last RenderFrame.
    const Stats& LastStats() const { return stats_; }

    // Registries kept by the components themselves.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Light* light);
    void Remove(Light* light);
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Renderer*>& Renderers() const { return renderers_; }

    /// Work queued for the end of the frame (screen captures).
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

private:
    void RunOverlays();
    void EndOfFrame();
    void DrawPass(Camera& camera, RenderTexture* target, const Rect& pixels, Shader* replacement,
                  const std::string& tag);
    /// The draw list of the camera's pass: every live renderer on the layers it sees.
    void CollectItems(Camera& camera, const detail::CameraView& view);
    detail::FrameUniforms FrameUniformsOf(const detail::CameraView& view) const;
    void DrawItems(detail::Device& d, const detail::FrameUniforms& frame, Shader* replacement, const std::string& tag);

    struct Overlay {
        OverlayId id;
        int order;
        std::function<void()> draw;
    };
    std::vector<Overlay> overlays_;
    OverlayId nextOverlay_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<std::function<void()>> endOfFrame_;
    Engine& engine_;
    std::vector<Engine::HookId> hooks_;
    bool autoPresent_ = true;
    long presentedFrames_ = 0;
    int renderDepth_ = 0;
    Stats stats_;
    detail::FrameState* state_ = nullptr;
};

}  // namespace engine
