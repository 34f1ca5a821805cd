/*
 * Measures a file by seeking to its end, reads that many bytes in one go, and drops a leading EF
 * BB BF.
 */
#include "engine/content/detail/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine::detail {

std::string ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot open the file: ") + std::strerror(errno);
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return "cannot read the file";
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    // A read that ends before the measured size is a failure, and out then keeps its full size.
    if (in.gcount() != size) return "cannot read the file";
    if (out.size() >= 3 && static_cast<unsigned char>(out[0]) == 0xEF && static_cast<unsigned char>(out[1]) == 0xBB &&
        static_cast<unsigned char>(out[2]) == 0xBF) {
        out.erase(0, 3);
    }
    return {};
}

}  // namespace engine::detail
