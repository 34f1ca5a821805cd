/*
 * Converts between PNG bytes in memory and Color32 pixels using libpng. Pixel arrays in this
 * program's form start with the bottom row while PNG starts with the top one, so both directions
 * flip the rows. DecodePng uses libpng's simplified reader; EncodePng packs the wanted channels
 * and passes them to WriteRows, which drives the classic writer. Failures come back as false with
 * an error text, or as an empty vector.
 */
#include "engine/render/detail/Png.h"

#include <png.h>

#include <cstring>

namespace engine::detail {
namespace {

// The io pointer is the output vector that WriteRows registers; libpng calls this repeatedly with
// pieces of the file in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush. Given a null callback, libpng would fall back to its stdio flush
// and treat the io pointer as a FILE.
void NoFlush(png_structp) {}

// The classic writer, so that exactly IHDR, IDAT and IEND are written (the simplified one adds a colour-space
// chunk). Only plain data lives in this frame: libpng reports errors by jumping back here.
bool WriteRows(int width, int height, int channels, const uint8_t* rows, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first and non-zero when a later libpng call fails, so errors from all
    // the calls below end in this cleanup. Bytes already appended stay in out, and EncodePng
    // discards them.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    // Must agree with the packing in EncodePng, which makes the same choice: 1 is grey, 3 is RGB,
    // otherwise four bytes per pixel.
    const int type = channels == 1 ? PNG_COLOR_TYPE_GRAY : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error) {
    // The length test comes first because the signature check reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG image";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("unreadable PNG: ") + image.message;
        return false;
    }
    // Read before the next line replaces the format; afterwards every image would seem to have
    // alpha.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    std::vector<Color32> topFirst(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!png_image_finish_read(&image, nullptr, topFirst.data(), 0, nullptr)) {
        error = std::string("corrupt PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The output is first touched here, so a failed decode leaves it as it was.
    out.width = w;
    out.height = h;
    out.hasAlpha = alpha;
    out.pixels.resize(topFirst.size());
    for (int y = 0; y < h; ++y) {
        // With a height of 4, output row 0 comes from file row 3 and output row 3 from file row 0.
        std::memcpy(&out.pixels[static_cast<size_t>(y) * w], &topFirst[static_cast<size_t>(h - 1 - y) * w],
                    sizeof(Color32) * static_cast<size_t>(w));
    }
    return true;
}

// Expects channels to be 1, 3 or 4. A size that does not match the pixel count returns an empty
// vector, as does a failed write.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<Color32>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return {};
    }
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        const Color32* src = &pixels[static_cast<size_t>(height - 1 - y) * width];
        uint8_t* dst = &rows[static_cast<size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x) {
            const Color32& c = src[x];
            switch (channels) {
                case 1:
                    // Grey output takes the red channel as it is; no brightness is computed.
                    dst[x] = c.r;
                    break;
                case 3: {
                    uint8_t* px = &dst[static_cast<size_t>(x) * 3];
                    px[0] = c.r;
                    px[1] = c.g;
                    px[2] = c.b;
                    break;
                }
                default:
                    // Copies the pixel whole, relying on Color32 being four bytes in the order
                    // red, green, blue, alpha.
                    std::memcpy(&dst[static_cast<size_t>(x) * 4], &c, 4);
                    break;
            }
        }
    }
    std::vector<uint8_t> out;
    if (!WriteRows(width, height, channels, rows.data(), &out)) return {};
    return out;
}

}  // namespace engine::detail
