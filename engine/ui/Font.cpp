/*
 * Renders glyphs with FreeType on first request and packs them into 1024 x 1024 atlas pages,
 * handing out their metrics and texture coordinates. Load reads a file and passes its bytes to
 * FromMemory, which opens the face; Default keeps one shared font and loads again when the chosen
 * path changes. GetGlyph and Metrics answer from caches, and on a miss set the pixel size of the
 * one face they share before reading from it. GetGlyph only writes pixels and marks the page
 * dirty, so ApplyPages has to run before the new glyphs are drawn.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <iterator>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;

FT_Library Library() {
    // Started once, on first use; a failure is kept too, so later calls get the same null without
    // another attempt. The library is not shut down, so a font destroyed at process exit can still
    // release its face.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("Font: FreeType could not start");
        return l;
    }();
    return library;
}

struct FontDefaults {
    std::string path;
    std::shared_ptr<Font> font;
    // The path of the last attempt, successful or not; Default compares it with the wanted path to
    // decide whether to load.
    std::string loadedFrom;
    bool failed = false;
};

FontDefaults& Defaults() {
    static FontDefaults d;
    return d;
}

}  // namespace

struct Font::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from here for as long as it lives
    FT_Face face = nullptr;

    struct Page {
        std::unique_ptr<Texture2D> texture;
        int cursorX = kPadding;
        int cursorY = kPadding;
        int rowHeight = 0;
        bool dirty = false;
    };
    // Shared by all sizes and weights. Growing the vector moves the Page objects but not the
    // textures they own, so Glyph::page stays valid.
    std::vector<Page> pages;
    std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs;
    std::map<int, LineMetrics> metrics;
    int sizeSet = -1;

    ~Impl() {
        // Runs before the members are destroyed, so the face is closed while its data still
        // exists.
        if (face) FT_Done_Face(face);
    }

    void SetSize(int px) {
        // The face holds one current size, so this skips the FreeType call when consecutive
        // requests use the same one.
        if (sizeSet == px) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        sizeSet = px;
    }

    /// Finds room for a w x h bitmap; a new page when the current one is full.
    Page& Place(int w, int h, int& x, int& y) {
        if (pages.empty()) NewPage();
        Page* p = &pages.back();
        // Glyphs go left to right in rows as high as their tallest glyph. On an empty page a glyph
        // 10 wide lands at x = 1 and the next one at x = 12, which leaves one free pixel between
        // them. The returned reference holds only until another page is added.
        if (p->cursorX + w + kPadding > kPageSize) {
            p->cursorX = kPadding;
            p->cursorY += p->rowHeight + kPadding;
            p->rowHeight = 0;
        }
        if (p->cursorY + h + kPadding > kPageSize) {
            NewPage();
            p = &pages.back();
        }
        x = p->cursorX;
        y = p->cursorY;
        p->cursorX += w + kPadding;
        p->rowHeight = std::max(p->rowHeight, h);
        return *p;
    }

    void NewPage() {
        Page p;
        p.texture = std::make_unique<Texture2D>(kPageSize, kPageSize, TextureFormat::RGBA32, false);
        p.texture->Name("Font Atlas");
        p.texture->WrapMode(TextureWrapMode::Clamp);
        // Transparent white, so that the vertex colour alone tints the glyphs.
        p.texture->SetPixels32(
            std::vector<Color32>(static_cast<size_t>(kPageSize) * kPageSize, Color32(255, 255, 255, 0)));
        p.dirty = true;
        pages.push_back(std::move(p));
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    FileText file = FileIO::ReadAllText(path, FileKind::ContentBinary);
    if (!file) {
        if (error) *error = "cannot open font file " + path + ": " + file.Problem();
        return nullptr;
    }
    return FromMemory(std::vector<uint8_t>(file.text.begin(), file.text.end()), path, error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, const std::string& name, std::string* error) {
    FT_Library lib = Library();
    if (!lib) {
        if (error) *error = "FreeType is not available";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl_->bytes = std::move(bytes);
    auto& b = font->impl_->bytes;
    if (b.empty() || FT_New_Memory_Face(lib, b.data(), static_cast<FT_Long>(b.size()), 0, &font->impl_->face) != 0) {
        font->impl_->face = nullptr;
        if (error) *error = "not a readable font: " + name;
        return nullptr;
    }
    font->Name(font->impl_->face->family_name ? font->impl_->face->family_name : name);
    return font;
}

void Font::DefaultPath(const std::string& path) {
    auto& d = Defaults();
    d.path = path;
    d.failed = false;
}

Font* Font::Default() {
    auto& d = Defaults();
    std::string path = d.path.empty() ? kInstalledPath : d.path;
    if (auto fromSettings = Settings::Instance().Get("uiFontPath"); fromSettings && !fromSettings->empty()) {
        path = *fromSettings;
    }
    if (d.font && d.loadedFrom == path) return d.font.get();
    // A path that failed is not tried again on each call, which keeps the error to one log entry;
    // DefaultPath clears the flag and so allows a retry.
    if (d.failed && d.loadedFrom == path) return nullptr;
    std::string error;
    d.loadedFrom = path;
    d.font = Load(path, &error);
    d.failed = !d.font;
    if (d.failed) Log::Error("Font: the UI font could not be loaded (" + error + ")");
    return d.font.get();
}

Font::LineMetrics Font::Metrics(int pixelSize) {
    auto it = impl_->metrics.find(pixelSize);
    if (it != impl_->metrics.end()) return it->second;
    LineMetrics m;
    if (impl_->face) {
        impl_->SetSize(pixelSize);
        const FT_Size_Metrics& sm = impl_->face->size->metrics;
        // FreeType gives these in 1/64 pixel, so 960 becomes 15.
        m.ascender = static_cast<float>(sm.ascender) / 64.0f;
        m.descender = static_cast<float>(sm.descender) / 64.0f;
        m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    }
    impl_->metrics[pixelSize] = m;
    return m;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize, bool bold) {
    auto key = std::make_tuple(codePoint, pixelSize, bold);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    // Inserted before rendering, so a glyph that fails is cached as an empty one and not tried
    // again. Map nodes do not move, so the returned reference survives later insertions.
    Glyph& g = impl_->glyphs[key];
    FT_Face face = impl_->face;
    if (!face || pixelSize <= 0) return g;
    impl_->SetSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return g;
    if (bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.left = static_cast<float>(slot->bitmap_left);
    g.bottom = static_cast<float>(slot->bitmap_top - h);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    // A space has an advance but no bitmap: it takes no atlas room and its page stays null.
    if (w == 0 || h == 0) return g;
    int x = 0, y = 0;
    Impl::Page& page = impl_->Place(w, h, x, y);
    // FreeType rows run top down; texture rows bottom up.
    for (int row = 0; row < h; ++row) {
        // The pitch is the byte distance between rows and can differ from the width. With h = 8
        // and y = 1, source row 0 goes to texture row 8 and source row 7 to texture row 1.
        const uint8_t* src = bmp.buffer + static_cast<ptrdiff_t>(row) * bmp.pitch;
        const int ty = y + (h - 1 - row);
        for (int col = 0; col < w; ++col) {
            page.texture->SetPixel(x + col, ty, Color(1, 1, 1, static_cast<float>(src[col]) / 255.0f));
        }
    }
    page.dirty = true;
    const float s = 1.0f / kPageSize;
    g.uv = {static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(x + w) * s,
            static_cast<float>(y + h) * s};
    g.page = page.texture.get();
    return g;
}

void Font::ApplyPages() {
    for (auto& p : impl_->pages) {
        if (!p.dirty) continue;
        p.texture->Apply(false);
        p.dirty = false;
    }
}

}  // namespace engine
