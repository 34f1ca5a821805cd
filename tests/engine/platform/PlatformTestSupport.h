/*
 * Reads a whole file as raw bytes without the engine's own reader; an unreadable path gives an
 * empty string.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace ptest {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ptest
