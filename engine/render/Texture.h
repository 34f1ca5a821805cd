#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
/// Pixel layouts of a 2D texture; the numbers are those content files use.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, R8 = 63 };
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, R8 = 16 };

/// Something a shader samples: a 2D texture or a render texture.
class Texture : public Object {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureWrapMode WrapMode() const { return wrap_; }
    void WrapMode(TextureWrapMode mode);
    /// (1 / width, 1 / height, width, height).
    Vector4 TexelSize() const;

    /// The GL texture name, uploading pending pixels first; 0 when nothing draws (the null backend).
    virtual unsigned NativeTexture() = 0;

protected:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    bool samplerDirty_ = true;
    void ApplySampler(bool mipmaps);
};

/// A 2D picture held in memory and uploaded on Apply. Pixel (0, 0) is the bottom-left corner.
class Texture2D final : public Texture {
public:
    /// A 2 x 2 RGBA32 texture.
    Texture2D();
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);
    ~Texture2D() override;

    TextureFormat Format() const { return format_; }
    bool MipChain() const { return mipChain_; }
    bool IsReadable() const { return readable_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    /// The count must be width x height; otherwise an error is logged and nothing changes.
    void SetPixels(const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    /// Changes the size (and format); the pixels become transparent black.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    /// Sends the pixels to the GPU (when one draws).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    /// Decodes a PNG, taking its size and format. On failure the texture holds the 8 x 8 placeholder picture
    /// of a failed image and false is returned.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);
    /// PNG bytes of the pixels: RGB for RGB24, grey for R8 and Alpha8, RGBA otherwise. Empty (and an error
    /// logged) when the texture is not readable.
    std::vector<uint8_t> EncodeToPNG() const;

    /// Copies a rectangle of the active render target (the screen when none is active) into the pixels,
    /// with (destX, destY) as its bottom-left corner; Apply afterwards to show them.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    /// Shared 1 x 1 textures.
    static Texture2D* WhiteTexture();

    unsigned NativeTexture() override;

private:
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Color32 Normalised(Color32 c) const;

    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    bool readable_ = true;
    std::vector<Color32> pixels_;
    bool dirty_ = true;
    uint64_t generation_ = 0;
    unsigned texture_ = 0;
};

/// A GPU image cameras and blits draw into.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int Depth() const { return depth_; }
    RenderTextureFormat Format() const { return format_; }
    /// Makes the GPU storage; true once created (also when nothing draws).
    bool Create();
    void Release();

    /// A texture from a pool; give it back with ReleaseTemporary. Default format means ARGB32.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(RenderTexture* texture);
    /// Frees pooled textures nobody holds.
    static void ReleaseUnusedTemporaries();

    /// The target ReadPixels reads from; null is the screen.
    static RenderTexture* Active();
    static void Active(RenderTexture* texture);

    unsigned NativeTexture() override;
    /// The GL framebuffer name (0 when nothing draws); creates on first use.
    unsigned Framebuffer();

private:
    void Allocate();
    void FreeGpu();

    int depth_;
    RenderTextureFormat format_;
    uint64_t generation_ = 0;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned depthBuffer_ = 0;
};

}  // namespace engine
