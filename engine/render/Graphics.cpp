/*
 * Chooses what draws the frame and offers immediate drawing through it. The UseNull, UseOffscreen
 * and UseWindow calls swap the installed Device and record the matching backend kind beside it.
 * Blits, mesh draws and Present then fetch the current Device on each call and do no drawing when
 * there is none, so callers need not ask which backend is active. The logical size lives in
 * Screen, while the Device's context holds the real framebuffer, and SetScreenSize updates both.
 */
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/detail/Device.h"
#include "engine/render/detail/Frame.h"

namespace engine {
namespace {

using detail::Device;

// Changes in step with Device::Install: Null goes with no device, and the other kinds are set only
// once a device is installed.
struct BackendState {
    GraphicsBackend kind = GraphicsBackend::Null;
};

BackendState& State() {
    static BackendState s;
    return s;
}

}  // namespace

void Graphics::UseNull(int width, int height) {
    Device::Install(nullptr);
    State().kind = GraphicsBackend::Null;
    if (Engine::CurrentIfAny()) Screen::SetSize(width, height);
}

bool Graphics::UseOffscreen(int width, int height, std::string* error) {
    // The old device goes first, so a failed context leaves the null backend in place, with the
    // Screen size untouched.
    Device::Install(nullptr);
    State().kind = GraphicsBackend::Null;
    auto context = detail::CreateEglContext(width, height, error);
    if (!context) return false;
    // The device takes ownership of the context here; from now on it is reached through
    // Device::Context().
    Device::Install(std::make_unique<Device>(std::move(context)));
    State().kind = GraphicsBackend::Offscreen;
    if (Engine::CurrentIfAny()) Screen::SetSize(width, height);
    // Frames are drawn and shown even before any camera exists.
    if (Engine::CurrentIfAny()) RenderPipeline::Get();
    return true;
}

bool Graphics::UseWindow(Window& window, std::string* error) {
    Device::Install(nullptr);
    State().kind = GraphicsBackend::Null;
    auto context = detail::CreateWindowContext(window, error);
    if (!context) return false;
    Device::Install(std::make_unique<Device>(std::move(context)));
    State().kind = GraphicsBackend::Window;
    // The size comes from the window itself, as the caller gives none.
    if (Engine::CurrentIfAny()) Screen::SetSize(window.Width(), window.Height());
    if (Engine::CurrentIfAny()) RenderPipeline::Get();
    return true;
}

GraphicsBackend Graphics::Backend() { return State().kind; }

std::string Graphics::DeviceName() {
    Device* d = Device::Current();
    return d ? d->Renderer() : std::string();
}

int Graphics::ScreenWidth() { return Screen::Width(); }

int Graphics::ScreenHeight() { return Screen::Height(); }

void Graphics::SetScreenSize(int width, int height) {
    // Both sides are checked before anything changes, so 0 x 600 is logged and the old size stays
    // in force.
    if (width < 1 || height < 1) {
        Log::Error("Graphics.SetScreenSize: invalid size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    Screen::SetSize(width, height);
    // Without a device the size is only recorded in Screen. With one, resizing can rebind GL
    // objects directly, so the device's idea of the bound state is dropped afterwards.
    if (Device* d = Device::Current()) {
        d->Context().Resize(width, height);
        d->InvalidateState();
    }
}

void Graphics::Blit(Texture* source, RenderTexture* dest) { Blit(source, dest, nullptr, -1); }

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int) {
    // Done before the device check, so dest becomes the active target under the null backend too,
    // and it stays active after the blit.
    RenderTexture::Active(dest);
    Device* d = Device::Current();
    if (!d) return;
    Shader* shader = material ? material->GetShader() : Shader::Find("Hidden/BlitCopy");
    detail::Program* program = d->GetProgram(*shader);
    if (!program) return;
    d->InvalidateState();
    d->BindTarget(dest);
    // A blit viewport applies only to the target it was set for. It has to follow BindTarget, and
    // the casts cut fractions off, so 10.7 becomes 10.
    const auto& bv = detail::g_blitViewport;
    if (bv.active && bv.target == dest) {
        d->Viewport(static_cast<int>(bv.pixels.x), static_cast<int>(bv.pixels.y), static_cast<int>(bv.pixels.width),
                    static_cast<int>(bv.pixels.height));
    }
    d->UseProgram(*program);
    d->ApplyState(shader->Description());
    // Mesh shaders work too: their matrices are set to pass the quad's corners through.
    d->SetFrameUniforms(*program, detail::FrameUniforms{}, d->NextPassStamp());
    d->SetObjectTransform(Matrix4x4::Identity(), Matrix4x4::Identity());
    d->SetMaterialUniforms(*program, material, source);
    // Corners from -1 to 1 span clip space, so the quad fills whatever viewport is set.
    d->DrawQuad(-1, -1, 1, 1);
}

// Binds no target of its own: the caller must have bound one. All the early returns come before
// the mesh is bound or right where binding fails; past that point each path reaches UnbindMesh.
void Graphics::DrawMeshNow(Mesh& mesh, int subMesh, Material* material, const Matrix4x4& objectToWorld,
                           const Matrix4x4& viewProjection, Texture* mainTexture, const Rect& viewport) {
    Device* d = Device::Current();
    if (!d) return;
    Shader* shader = material ? material->GetShader() : Shader::Find("Hidden/InternalError");
    detail::Program* program = shader ? d->GetProgram(*shader) : nullptr;
    if (!program) return;
    if (!mesh.BindForDraw()) return;
    const Mesh::Range range = mesh.SubMeshRange(subMesh);
    // An empty sub-mesh draws nothing but still falls through to the unbind below.
    if (range.count > 0) {
        // One empty side is enough to select the whole target: 0 x 200 is treated like no viewport
        // at all.
        if (viewport.width > 0 && viewport.height > 0) {
            d->Viewport(static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
                        static_cast<int>(viewport.height));
        } else {
            d->Viewport(0, 0, d->TargetWidth(), d->TargetHeight());
        }
        d->UseProgram(*program);
        d->ApplyState(shader->Description());
        detail::FrameUniforms frame;
        frame.viewProjection = viewProjection;
        d->SetFrameUniforms(*program, frame, d->NextPassStamp());
        d->SetObjectTransform(objectToWorld, objectToWorld.Inverse());
        d->SetMaterialUniforms(*program, material, mainTexture);
        d->DrawIndexed(range.first, range.count);
    }
    d->UnbindMesh();
}

void Graphics::Present() {
    Device* d = Device::Current();
    if (!d) return;
    // A 540 x 960 proxy shown on a 1080 x 1920 context is stretched to twice its size with linear
    // filtering. Only colour is copied, as depth has no use once the frame is finished.
    if (RenderTexture* proxy = d->ScreenProxy()) {
        // The rendering resolution differs from the window: scale the picture onto it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, proxy->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d->Context().ScreenFramebuffer());
        glBlitFramebuffer(0, 0, proxy->Width(), proxy->Height(), 0, 0, d->Context().Width(), d->Context().Height(),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // The two framebuffer binds above went straight to GL, past the device's own tracking.
        d->InvalidateState();
    }
    // Has to come after the copy, or the frame shown would lack the scaled picture.
    d->Context().Present();
}

}  // namespace engine
