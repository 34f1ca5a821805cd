#pragma once

#include <string>

namespace engine::detail {

/// Reads a content file whole, dropping a UTF-8 byte-order mark; returns the problem, empty when none.
std::string ReadWholeFile(const std::string& path, std::string& out);

}  // namespace engine::detail
