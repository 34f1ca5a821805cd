#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Shader.h"

namespace engine {
class Window;
class Texture;
class RenderTexture;
class Material;
}  // namespace engine

namespace engine::detail {

/// Texture uploads bind here, so that they never disturb the units a draw has set up.
inline constexpr unsigned kUploadUnit = 15;

/// Where GL draws: an EGL context with an offscreen framebuffer, or a window's context.
class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void MakeCurrent() = 0;
    /// The framebuffer that stands for the screen.
    virtual unsigned ScreenFramebuffer() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void Present() = 0;
};

std::unique_ptr<GlContext> CreateEglContext(int width, int height, std::string* error);
std::unique_ptr<GlContext> CreateWindowContext(Window& window, std::string* error);

/// A linked program and where its uniforms live.
struct Program {
    unsigned id = 0;
    int matrixVP = -1;
    int lightDir = -1;
    int lightColor = -1;
    int ambient = -1;
    // The transform of shaders that take it as uniforms (not instanced).
    int objectToWorld = -1;
    int normalMatrix = -1;
    struct Property {
        int id = 0;  // material property id
        int location = -1;
        unsigned type = 0;  // GL uniform type
        int unit = -1;      // texture unit for samplers
        int texelOf = 0;    // "_X_TexelSize": the texture property id
        bool st = false;    // "_X_ST": tiling and offset, (1, 1, 0, 0) unless set
    };
    std::vector<Property> properties;
    /// Frame uniforms are set once per camera pass; this is the pass they were set for.
    uint64_t passStamp = 0;
    /// The material values last set, so that a run of draws with one material sets them once.
    const Material* lastMaterial = nullptr;
    uint64_t lastMaterialVersion = 0;
    const Texture* lastMainTexture = nullptr;
    uint64_t lastStateStamp = 0;
};

/// What each copy of an instanced draw reads from the instance buffer: its transform and the transform of its
/// normals (columns padded to four floats). The transform's bottom row, always (0, 0, 0, 1) for the affine
/// transforms objects have, carries a colour that multiplies the material's instead: the software driver compiles
/// code for every attribute, so one less makes each instanced shader cheaper to compile.
struct InstanceData {
    float objectToWorld[16];
    float normalMatrix[12];

    static InstanceData Make(const Matrix4x4& objectToWorld, const Matrix4x4& worldToObject, const Color& tint);
};

/// Frame-wide values every lit program reads.
struct FrameUniforms {
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    Vector3 lightDir{0.0f, 1.0f, 0.0f};  // towards the light
    Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
};

/// The live GL device: one at a time, made current on creation.
class Device {
public:
    explicit Device(std::unique_ptr<GlContext> context);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Null while drawing nothing (the null backend).
    static Device* Current();
    /// Changes whenever a device is made or dropped, so that GPU copies of assets know they went stale.
    static uint64_t Generation();
    static void Install(std::unique_ptr<Device> device);

    GlContext& Context() { return *context_; }
    const std::string& Renderer() const { return renderer_; }

    /// Null (logged once) when the shader does not compile.
    Program* GetProgram(const Shader& shader);
    void UseProgram(Program& program);
    void ApplyState(const Shader::Desc& desc);
    void InvalidateState();

    /// Stands in for the screen while the rendering resolution differs from the window's size.
    void ScreenProxy(RenderTexture* proxy) { proxy_ = proxy; }
    RenderTexture* ScreenProxy() const { return proxy_; }

    /// Binds a render texture (null: the screen) and sets the viewport to all of it.
    void BindTarget(RenderTexture* target);
    void Viewport(int x, int y, int width, int height);
    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    unsigned CurrentFramebuffer() const { return framebuffer_; }

    /// Sets every material property the program reads; missing ones take their defaults.
    void SetMaterialUniforms(Program& program, const Material* material, Texture* mainTexture);
    void SetFrameUniforms(Program& program, const FrameUniforms& frame, uint64_t passStamp);
    /// The transform of the next draws that are not instanced (a white tint), as the program in use reads it: as
    /// uniforms, or as the constant values of its per-instance slots. worldToObject is its inverse.
    void SetObjectTransform(const Matrix4x4& objectToWorld, const Matrix4x4& worldToObject);
    /// Replaces the instance buffer's contents; instanced draws then start at an index into it.
    void UploadInstances(const std::vector<InstanceData>& instances);
    /// Points the bound (new) mesh vertex array's instance slots at the instance buffer, once for its life.
    void AttachInstanceArrays();
    /// Draws `instances` copies of an index range of the bound mesh, the first reading instance `first`.
    void DrawInstanced(int indexFirst, int indexCount, size_t first, int instances);

    /// Draws an index range of the bound mesh once, with the transform SetObjectTransform gave.
    void DrawIndexed(int indexFirst, int indexCount);
    /// Leaves no mesh bound, so that later GL calls cannot change a mesh's vertex array.
    void UnbindMesh();
    /// Clears the bound target, or only the rectangle when one is given (width and height above 0); the colour
    /// only with a colour given. Leaves the state to be set again.
    void Clear(const Color* colour, bool depth, bool stencil, int x = 0, int y = 0, int width = 0, int height = 0);

    /// Draws a rectangle in normalised device coordinates with uv (0..1) and a vertex colour.
    void DrawQuad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

    unsigned WhiteTexture();
    /// Reads RGBA bytes, bottom row first, from the bound framebuffer.
    std::vector<Color32> ReadPixels(int x, int y, int width, int height);

    uint64_t NextPassStamp() { return ++passStamp_; }

private:
    std::unique_ptr<GlContext> context_;
    std::string renderer_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Program>> bySource_;  // vertex and fragment code
    std::unordered_map<const Shader*, Program*> programs_;
    std::unordered_map<const Shader*, bool> failed_;
    const Program* current_ = nullptr;  // bound with glUseProgram; null when unknown
    int blend_ = -1;
    int zWrite_ = -1;
    int zTest_ = -1;
    int cull_ = -1;
    unsigned framebuffer_ = ~0u;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    unsigned white_ = 0;
    unsigned quadVao_ = 0;
    unsigned quadVbo_ = 0;
    unsigned instanceVbo_ = 0;
    size_t instanceBytes_ = 0;
    uint64_t passStamp_ = 0;
    RenderTexture* proxy_ = nullptr;
    uint64_t stateStamp_ = 1;
    // Texture units are shared by all programs: only the last program to set them can skip a repeat.
    const Program* lastUniformProgram_ = nullptr;
};

}  // namespace engine::detail
