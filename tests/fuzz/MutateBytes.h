#pragma once

// One random byte-level change to a text, for the fixed-seed mutation runs beside the fuzz targets.

#include <random>
#include <string>
#include <string_view>

namespace fuzz {

/// Replaces, erases, repeats or inserts bytes at a random place; inserted bytes come from `alphabet`.
inline void MutateBytes(std::string& text, std::mt19937& rng, std::string_view alphabet) {
    if (text.empty()) text = "{";
    size_t at = rng() % text.size();
    switch (rng() % 4) {
        case 0:
            text[at] = alphabet[rng() % alphabet.size()];
            break;
        case 1:
            text.erase(at, rng() % 16);
            break;
        case 2:
            text.insert(at, text.substr(rng() % text.size(), rng() % 32));
            break;
        default:
            text.insert(at, 1, alphabet[rng() % alphabet.size()]);
            break;
    }
}

}  // namespace fuzz
