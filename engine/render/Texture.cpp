/*
 * Keeps pixel pictures in memory and copies them to GL textures on demand, and manages GPU-only
 * render targets with a pool for reuse. Pixel writes touch memory alone; Apply marks the picture
 * dirty, and NativeTexture uploads it once a device is current. GL names belong to a device
 * generation: when that changes, old names are forgotten rather than deleted, and new ones are
 * made on next use. The active render target is state shared by the whole program, and ReadPixels
 * reads from it.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/detail/Device.h"
#include "engine/render/detail/Png.h"

namespace engine {
namespace {

using detail::Device;

// The picture a failed image load leaves: a red question mark on white, rows from the top.
constexpr const char* kPlaceholderRows[8] = {"WWRRRRWW", "WRRWWRRW", "WRRWWRRW", "WWWWRRWW",
                                             "WWWRRWWW", "WWWWWWWW", "WWWRRWWW", "WWWRRWWW"};

GLint WrapToGl(TextureWrapMode w) {
    switch (w) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Accepts 1 to 16384 on each side. The callers choose what a refusal means: the constructors fall
// back to 1 x 1, while Reinitialize leaves the texture as it was.
bool SizeOk(int width, int height, const char* what) {
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384) return true;
    Log::Error(std::string(what) + ": invalid size " + std::to_string(width) + " x " + std::to_string(height));
    return false;
}

}  // namespace

void Texture::WrapMode(TextureWrapMode mode) {
    wrap_ = mode;
    // No GL call is made here, so this works without a device; the next NativeTexture call applies
    // the mode.
    samplerDirty_ = true;
}

Vector4 Texture::TexelSize() const {
    // Counting a size as at least 1 avoids a division by zero. A 4 x 2 texture gives (0.25, 0.5,
    // 4, 2).
    float w = static_cast<float>(std::max(width_, 1));
    float h = static_cast<float>(std::max(height_, 1));
    return {1.0f / w, 1.0f / h, w, h};
}

// Acts on whatever is bound to GL_TEXTURE_2D on the active unit, so the caller must bind its own
// texture first.
void Texture::ApplySampler(bool mipmaps) {
    // Every texture filters bilinearly, within the nearest mip level.
    const GLint mag = GL_LINEAR;
    // GL treats a texture as incomplete if its filter uses mip levels that do not exist, so the
    // flag must match whether levels were generated.
    const GLint min = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapToGl(wrap_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapToGl(wrap_));
    samplerDirty_ = false;
}

Texture2D::Texture2D() : Texture2D(2, 2) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool) {
    // A constructor cannot return failure, so a bad size becomes 1 x 1, which Reinitialize
    // accepts; pixels_ therefore starts non-empty.
    if (!SizeOk(width, height, "Texture2D")) width = height = 1;
    Reinitialize(width, height, format, mipChain);
}

Texture2D::~Texture2D() {
    // A name from an older generation could now denote some other object, so it is deleted only in
    // the generation that created it.
    if (texture_ && generation_ == Device::Generation() && Device::Current()) glDeleteTextures(1, &texture_);
}

// Gives channels the format does not hold a fixed value; storage remains a full Color32 in every
// format. For example (10, 20, 30, 40) becomes (10, 20, 30, 255) in RGB24, (10, 0, 0, 255) in R8
// and (255, 255, 255, 40) in Alpha8.
Color32 Texture2D::Normalised(Color32 c) const {
    switch (format_) {
        case TextureFormat::RGB24:
            c.a = 255;
            break;
        case TextureFormat::R8:
            c.g = c.b = 0;
            c.a = 255;
            break;
        case TextureFormat::Alpha8:
            c.r = c.g = c.b = 255;
            break;
        default:
            break;
    }
    return c;
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (!SizeOk(width, height, "Texture2D.Reinitialize")) return false;
    width_ = width;
    height_ = height;
    format_ = format;
    mipChain_ = mipChain;
    readable_ = true;
    // format_ has to be set before this fill, because Normalised reads it: the fill is opaque
    // black in RGB24 and R8, and white with zero alpha in Alpha8.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Normalised(Color32(0, 0, 0, 0)));
    dirty_ = true;
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!readable_ || pixels_.empty()) return {};
    // Outside the picture: clamp, as sampling with clamped wrapping would.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows follow one another from the bottom, so in a texture 4 wide the pixel (1, 2) is at index
    // 9.
    return pixels_[static_cast<size_t>(y) * width_ + x].ToColor();
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Unlike GetPixel, this does not clamp: a write outside the picture is dropped silently.
    if (!readable_ || !InRange(x, y)) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Normalised(Color32(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    if (!readable_) {
        Log::Error("Texture '" + Name() + "' is not readable");
        return out;
    }
    out.reserve(pixels_.size());
    for (auto& p : pixels_) out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Once Apply has given up the pixels, pixels_ is empty, so this check also turns away a
    // full-size array for an unreadable texture.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(pixels_.size()) + " pixels");
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Normalised(Color32(colors[i]));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!readable_) {
        Log::Error("Texture '" + Name() + "' is not readable");
        return {};
    }
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(pixels_.size()) + " pixels");
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Normalised(colors[i]);
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    // Without a device the flag stays set, and the upload happens at the first NativeTexture call
    // that finds one.
    dirty_ = true;
    if (Device::Current()) NativeTexture();
    // The pixels are given up only after NativeTexture has uploaded them. Without a device they
    // are the sole copy, so the texture stays readable.
    if (makeNoLongerReadable && Device::Current()) {
        readable_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
    detail::DecodedImage image;
    std::string error;
    if (!detail::DecodePng(bytes, image, error)) {
        Log::Warning("Texture2D.LoadImage: " + error);
        Reinitialize(8, 8, TextureFormat::RGB24, false);
        const Color32 red(255, 0, 0, 255), white(255, 255, 255, 255);
        // The pattern lists its top row first while pixels_ starts at the bottom, so row 0 is
        // written to indices 56 to 63.
        for (int row = 0; row < 8; ++row) {
            for (int x = 0; x < 8; ++x)
                pixels_[static_cast<size_t>(7 - row) * 8 + x] = kPlaceholderRows[row][x] == 'R' ? red : white;
        }
        // Called with its defaults, so the placeholder stays readable even if markNonReadable was
        // requested.
        Apply();
        return false;
    }
    // Size and format come from the image; only the mip setting carries over from the texture.
    Reinitialize(image.width, image.height, image.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, mipChain_);
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = Normalised(image.pixels[i]);
    Apply(true, markNonReadable);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_) {
        Log::Error("Texture '" + Name() + "' is not readable; it cannot be encoded");
        return {};
    }
    int channels = 4;
    if (format_ == TextureFormat::RGB24) channels = 3;
    if (format_ == TextureFormat::R8) channels = 1;
    // Alpha8 has its data in a and a constant 255 in r. The values are moved to r, where R8 keeps
    // its data too, before the one-channel encode.
    if (format_ == TextureFormat::Alpha8) {
        std::vector<Color32> alpha(pixels_.size());
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = Color32(pixels_[i].a, 0, 0, 255);
        return detail::EncodePng(width_, height_, 1, alpha);
    }
    return detail::EncodePng(width_, height_, channels, pixels_);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    if (!readable_) {
        Log::Error("Texture '" + Name() + "' is not readable; ReadPixels has nowhere to write");
        return;
    }
    // Fractions are truncated. The size is then limited by the destination: in a texture 8 wide,
    // destX 6 with a source width of 4 copies two columns.
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
    // What lies outside the destination is cut off.
    sw = std::min(sw, width_ - destX);
    sh = std::min(sh, height_ - destY);
    // A corner past the right or top edge is caught by the size tests, since cutting leaves zero
    // or less: destX 8 in a width of 8 gives sw 0.
    if (sw <= 0 || sh <= 0 || destX < 0 || destY < 0) {
        Log::Error("Texture2D.ReadPixels: the rectangle lies outside the texture");
        return;
    }
    std::vector<Color32> read;
    if (Device* d = Device::Current()) {
        d->BindTarget(RenderTexture::Active());
        read = d->ReadPixels(sx, sy, sw, sh);
    } else {
        // With no device the rectangle reads as opaque black, so the pixels are still defined.
        read.assign(static_cast<size_t>(sw) * sh, Color32(0, 0, 0, 255));
    }
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            pixels_[static_cast<size_t>(destY + y) * width_ + destX + x] =
                Normalised(read[static_cast<size_t>(y) * sw + x]);
        }
    }
}

Texture2D* Texture2D::WhiteTexture() {
    static Texture2D* t = [] {
        auto* w = new Texture2D(1, 1, TextureFormat::RGBA32, false);
        w->Name("white");
        w->SetPixel(0, 0, Color::White());
        w->Apply();
        return w;
    }();
    return t;
}

// Brings the GL side up to date and returns its name. When nothing is pending and the generation
// is unchanged, it makes no GL calls, so it can be called for every draw.
unsigned Texture2D::NativeTexture() {
    if (!Device::Current()) return 0;
    if (generation_ != Device::Generation()) {
        // The old name means nothing in the new generation, so it is dropped and both flags are
        // set to send everything again.
        texture_ = 0;
        generation_ = Device::Generation();
        dirty_ = true;
        samplerDirty_ = true;
    }
    if (!texture_) glGenTextures(1, &texture_);
    if (dirty_ || samplerDirty_) {
        glActiveTexture(GL_TEXTURE0 + detail::kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, texture_);
        if (dirty_ && !pixels_.empty()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
            // The smaller levels are computed from level 0, so this must follow the upload.
            if (mipChain_) glGenerateMipmap(GL_TEXTURE_2D);
        }
        dirty_ = false;
        ApplySampler(mipChain_);
    }
    return texture_;
}

namespace {

// The pool owns its textures and callers hold plain pointers. Each texture has its own allocation,
// so those pointers survive growth of the vector.
struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};

// Deliberately left allocated at exit, so that no pooled texture's destructor runs during static
// destruction.
std::vector<PoolEntry>& Pool() {
    static auto* pool = new std::vector<PoolEntry>();
    return *pool;
}

// The plain address lets a dying texture recognise itself as the active one; the handle is what
// Active() reads. Both are set together.
RenderTexture* g_active = nullptr;
Ptr<RenderTexture> g_activeHandle;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format) {
    if (!SizeOk(width, height, "RenderTexture")) width = height = 1;
    width_ = width;
    height_ = height;
    wrap_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // Without this, g_active would keep the address of a destroyed texture.
    if (g_active == this) Active(nullptr);
    FreeGpu();
}

bool RenderTexture::Create() {
    // If no device is current, nothing is made yet; Framebuffer or NativeTexture allocates later.
    if (Device::Current()) Allocate();
    return true;
}

// Size, depth and format are kept, so the next use allocates again, with cleared contents.
void RenderTexture::Release() { FreeGpu(); }

void RenderTexture::FreeGpu() {
    if (generation_ == Device::Generation() && Device::Current()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        if (Device* d = Device::Current()) d->InvalidateState();
    }
    // Zeroed in every case: names that could not be deleted above are simply forgotten, and a zero
    // framebuffer_ makes Allocate start over.
    framebuffer_ = texture_ = depthBuffer_ = 0;
}

void RenderTexture::Allocate() {
    // Storage of the current generation is kept, which lets Framebuffer call this each time at
    // little cost.
    if (generation_ == Device::Generation() && framebuffer_) return;
    framebuffer_ = texture_ = depthBuffer_ = 0;
    generation_ = Device::Generation();
    GLint internal = GL_RGBA8;
    GLenum fmt = GL_RGBA, type = GL_UNSIGNED_BYTE;
    if (format_ == RenderTextureFormat::R8) {
        internal = GL_R8;
        fmt = GL_RED;
    } else if (format_ == RenderTextureFormat::ARGBHalf) {
        internal = GL_RGBA16F;
        type = GL_HALF_FLOAT;
    }
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0 + detail::kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width_, height_, 0, fmt, type, nullptr);
    ApplySampler(false);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Depth 0 adds no buffer, 1 to 16 gives a 16-bit depth buffer, and more, such as the default
    // 24, gives 24-bit depth with 8-bit stencil.
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (depth_ <= 16) {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture '" + Name() + "': framebuffer incomplete");
    }
    // Starts cleared, so that reading a fresh texture gives a defined picture.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depth_ > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    // The calls above changed bindings and the clear colour directly in GL, so the device must not
    // rely on state it set earlier.
    if (Device* d = Device::Current()) d->InvalidateState();
}

unsigned RenderTexture::Framebuffer() {
    if (!Device::Current()) return 0;
    Allocate();
    return framebuffer_;
}

unsigned RenderTexture::NativeTexture() {
    if (!Device::Current()) return 0;
    // Called for its allocation, which creates texture_ too. A fresh allocation also applies the
    // sampler, so the block below serves a WrapMode change made afterwards.
    Framebuffer();
    if (samplerDirty_) {
        glActiveTexture(GL_TEXTURE0 + detail::kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, texture_);
        ApplySampler(false);
    }
    return texture_;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    // Textures store ARGB32 in place of Default, so an untranslated Default would never match a
    // pooled one.
    if (format == RenderTextureFormat::Default) format = RenderTextureFormat::ARGB32;
    auto& pool = Pool();
    for (auto& e : pool) {
        RenderTexture* t = e.texture.get();
        if (!e.inUse && t->Width() == width && t->Height() == height && t->Depth() == depth && t->Format() == format) {
            // A reused texture still holds its previous picture; only a new allocation is cleared.
            e.inUse = true;
            return t;
        }
    }
    PoolEntry e;
    e.texture = std::make_unique<RenderTexture>(width, height, depth, format);
    e.texture->Name("TempBuffer " + std::to_string(pool.size()));
    e.texture->Create();
    e.inUse = true;
    pool.push_back(std::move(e));
    return pool.back().texture.get();
}

// Marks the texture idle without destroying it. The caller must stop using the pointer, since the
// texture may be handed to someone else or freed by a later cleanup.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    auto& pool = Pool();
    for (auto& e : pool) {
        if (e.texture.get() == texture) {
            if (!e.inUse) Log::Warning("RenderTexture.ReleaseTemporary: '" + texture->Name() + "' released twice");
            e.inUse = false;
            // A handful of idle textures is kept for reuse; more means a caller churns sizes.
            size_t idle = 0;
            for (auto& x : pool) idle += x.inUse ? 0 : 1;
            // The ninth idle texture causes all idle ones to be freed, including the one just
            // released. That erases from the vector being walked, so the function must return at
            // once.
            if (idle > 8) ReleaseUnusedTemporaries();
            return;
        }
    }
    Log::Error("RenderTexture.ReleaseTemporary: '" + texture->Name() + "' did not come from GetTemporary");
}

void RenderTexture::ReleaseUnusedTemporaries() {
    auto& pool = Pool();
    std::erase_if(pool, [](const PoolEntry& e) { return !e.inUse; });
}

RenderTexture* RenderTexture::Active() { return g_activeHandle.Get(); }

void RenderTexture::Active(RenderTexture* texture) {
    g_active = texture;
    g_activeHandle.Reset(texture);
}

}  // namespace engine
