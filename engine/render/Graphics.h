#pragma once

#include <string>

namespace engine {

class Window;
class Texture;
class RenderTexture;
class Material;
class Mesh;
struct Matrix4x4;
struct Rect;

enum class GraphicsBackend { Null, Offscreen, Window };

/// Which backend draws, the screen's size, and full-target blits.
///
/// The null backend draws nothing and is the default; the offscreen backend draws through EGL into a
/// framebuffer that stands for the screen; the window backend draws into a window's GL context.
class Graphics {
public:
    static void UseNull(int width = 540, int height = 960);
    /// False (and `error` filled) when no offscreen GL 3.3 context can be made; the null backend stays.
    static bool UseOffscreen(int width = 540, int height = 960, std::string* error = nullptr);
    /// Draws into the window's context; the window must outlive the backend (call UseNull before closing it).
    static bool UseWindow(Window& window, std::string* error = nullptr);
    static GraphicsBackend Backend();
    /// The GL renderer and version; empty for the null backend.
    static std::string DeviceName();

    static int ScreenWidth();
    static int ScreenHeight();
    /// Resizes the screen: the offscreen framebuffer, the window, or the null backend's notional size.
    static void SetScreenSize(int width, int height);

    /// Copies source to dest (null: the screen) through the copy shader.
    static void Blit(Texture* source, RenderTexture* dest);
    /// Draws a full-target quad with the material, its "_MainTex" set to source.
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);

    /// Draws one sub-mesh now into the bound target (the screen inside overlays), with the given
    /// view-projection; an empty viewport means all of the target. Used by passes that build their own
    /// geometry, such as UI canvases.
    static void DrawMeshNow(Mesh& mesh, int subMesh, Material* material, const Matrix4x4& objectToWorld,
                            const Matrix4x4& viewProjection, Texture* mainTexture, const Rect& viewport);

    /// Shows the finished frame (swaps the window; flushes offscreen).
    static void Present();
};

}  // namespace engine
