#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;
class Shader;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

/// Draws the renderers of its culling mask into the screen or a render texture. The camera looks along its
/// transform's +z with y up; screen points are pixels from the bottom-left corner of the target.
class Camera : public Behaviour {
    ENGINE_TYPE_NAME("Engine.Camera")
public:
    Camera();
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void Orthographic(bool value) { _orthographic = value; }
    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void FieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void OrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _nearClipPlane; }
    void NearClipPlane(float d) { _nearClipPlane = d; }
    float FarClipPlane() const { return _farClipPlane; }
    void FarClipPlane(float d) { _farClipPlane = d; }
    /// Normalised rectangle of the target this camera draws into.
    Rect Viewport() const { return _viewport; }
    void Viewport(const Rect& r) { _viewport = r; }
    float Depth() const { return _depth; }
    void Depth(float d) { _depth = d; }
    uint32_t CullingMask() const { return _cullingMask; }
    void CullingMask(uint32_t mask) { _cullingMask = mask; }
    Color BackgroundColor() const { return _backgroundColor; }
    void BackgroundColor(const Color& c) { _backgroundColor = c; }
    CameraClear ClearFlags() const { return _clearFlags; }
    void ClearFlags(CameraClear flags) { _clearFlags = flags; }

    /// Null: the screen.
    RenderTexture* TargetTexture() const;
    void TargetTexture(RenderTexture* texture);

    /// The viewport on the target, in pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// World to the camera's right-handed view space (looking down -z), as GL expects.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// x, y in pixels; z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

    /// Renders now into the target (used with disabled cameras that render on request).
    void Render();
    /// Renders now with every object drawn by the replacement shader. An empty tag replaces every shader;
    /// otherwise only objects whose shader has the same "RenderType" tag value are drawn.
    void RenderWithShader(Shader* shader, const std::string& replacementTag);
    /// Takes every setting of another camera (not its transform or target).
    void CopyFrom(const Camera& other);

    /// Image effects: each gets the rendered picture and writes the next one (the last into the target).
    using PostProcess = std::function<void(RenderTexture& source, RenderTexture* destination)>;
    int AddPostProcess(PostProcess effect);
    void RemovePostProcess(int id);
    bool HasPostProcess() const { return !effects_.empty(); }

    /// The first enabled, live camera whose object is tagged "MainCamera"; null when none.
    static Camera* Main();
    /// Enabled, live cameras in creation order.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount() { return static_cast<int>(AllCameras().size()); }
    /// Size of the screen target when no window or offscreen backend sets it (tests, the null backend).
    static void SetDefaultTargetSize(int width, int height);

    void OnAttached() override;

    struct Effect {
        int id;
        PostProcess fn;
    };
    const std::vector<Effect>& Effects() const { return effects_; }

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Rect _viewport{0, 0, 1, 1};
    float _depth = 0;
    uint32_t _cullingMask = 0xFFFFFFFFu;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClear _clearFlags = CameraClear::Skybox;
    Ptr<RenderTexture> _targetTexture;

private:
    /// Point in the camera's own left-handed frame (x right, y up, z forward) from a viewport point.
    Vector3 ViewportToLocal(const Vector3& viewport) const;
    Vector3 LocalToViewport(const Vector3& local) const;
    Matrix4x4 PoseMatrix() const;

    std::vector<Effect> effects_;
    int nextEffect_ = 1;
    bool registered_ = false;
};

/// A behaviour whose OnRenderImage runs as a post-process of the camera on its object while it is enabled.
class ImageEffect : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

private:
    Ptr<Camera> camera_;
    int effectId_ = 0;
};

}  // namespace engine
