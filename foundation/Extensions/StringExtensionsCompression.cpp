/*
 * Packs text into Base64 lines of raw DEFLATE data and unpacks it again with zlib. Compression
 * works in one call on a buffer sized beforehand, while DeCompression inflates block by block so
 * that it can stop at the caller's limit. Both must use the same raw format.
 */
#include "foundation/Extensions/StringExtensions.h"

#include "foundation/Extensions/Base64.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr size_t kLineLength = 76;

}  // namespace

std::string StringExtensions::Compression(std::string_view str) {
    z_stream z{};
    // Negative window bits select raw DEFLATE with a 32 KB window and no zlib header or checksum.
    // The inflater's -15 has to match.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("Compression: the compressor did not start");
    }
    // Frees the zlib state on each way out, the throws included.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, deflateEnd);
    // deflateBound gives the worst-case size, so a single Z_FINISH call is expected to end the
    // stream; any other result counts as failure.
    std::string out(deflateBound(&z, static_cast<uLong>(str.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
    z.avail_in = static_cast<uInt>(str.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("Compression: the compressor failed");
    out.resize(z.total_out);
    return Base64::EncodeLines(out, kLineLength);
}

std::string StringExtensions::DeCompression(std::string_view str, size_t maxBytes) {
    std::string in;
    try {
        in = Base64::Decode(str);
    } catch (const Base64::Error& e) {
        throw std::invalid_argument("DeCompression: the text is not Base64: " + e.Reason());
    }
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) throw std::runtime_error("DeCompression: the inflater did not start");
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    std::string text;
    unsigned char buffer[16384];
    for (;;) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        const int r = inflate(&z, Z_NO_FLUSH);
        // text never grows beyond maxBytes, so the subtraction below cannot wrap. With a limit of
        // 20000 and a full first block of 16384, the next block may add at most 3616.
        const size_t produced = sizeof buffer - z.avail_out;
        // A few bytes of text can inflate to gigabytes: stop at the bound before holding more.
        if (produced > maxBytes - text.size()) {
            throw std::runtime_error("DeCompression: the text inflates to more than " + std::to_string(maxBytes) +
                                     " bytes");
        }
        text.append(reinterpret_cast<char*>(buffer), produced);
        if (r == Z_STREAM_END) return text;
        if (r == Z_OK) continue;
        // Z_BUF_ERROR means that no progress was possible; with the input used up, the stream
        // lacks its end.
        if (r == Z_BUF_ERROR && z.avail_in == 0) {
            throw std::runtime_error("DeCompression: the DEFLATE stream ends early");
        }
        throw std::runtime_error("DeCompression: the bytes are not a raw DEFLATE stream");
    }
}
