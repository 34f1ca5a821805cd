#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

/// Colour channel arithmetic clamped to 0..1, and the "#RRGGBB" colour code.
class ColorExtensions {
public:
    /// White with no alpha: fades to or from it keep the hue of white.
    static inline const engine::Color invisibleWhite{1.0f, 1.0f, 1.0f, 0.0f};

    /// Componentwise sum of all four channels, each clamped to 0..1.
    static engine::Color Add(const engine::Color& c1, const engine::Color& c2);
    static engine::Color AddR(const engine::Color& c, float f);
    static engine::Color AddG(const engine::Color& c, float f);
    static engine::Color AddB(const engine::Color& c, float f);
    static engine::Color AddA(const engine::Color& c, float f);
    static engine::Color SetR(const engine::Color& c, float f);
    static engine::Color SetG(const engine::Color& c, float f);
    static engine::Color SetB(const engine::Color& c, float f);
    static engine::Color SetA(const engine::Color& c, float f);

    /// "#" and six upper-case hexadecimal digits of the 8-bit channels; alpha is not written.
    static std::string ToColorCode(const engine::Color& color);
    /// The text without its first num characters (code points); all of it goes when num is at least its
    /// length. Throws std::invalid_argument for a negative num.
    static std::string Slice(std::string_view aString, int num);
};
