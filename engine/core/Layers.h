#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named layers and which layer pairs collide, of the current engine. Filled from the settings at start-up;
/// without an engine they read as the built-in names, all pairs colliding.
class Layers {
public:
    static constexpr int kCount = 32;

    /// Index of a layer name; -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer index; empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Resets to the built-in names only (Default, TransparentFX, Ignore Raycast, Water, UI), all pairs colliding.
    static void ResetToDefaults();

    /// Whether layers a and b collide; all pairs collide by default.
    static bool Collide(int a, int b);
    static void SetCollide(int a, int b, bool collide);
    /// The mask of layers that collide with this one.
    static uint32_t CollisionMask(int layer);
};

/// A 32-bit set of layers.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t v) : value(v) {}
    static constexpr LayerMask Of(int layer) {
        return layer < 0 || layer >= 32 ? LayerMask() : LayerMask(1u << static_cast<unsigned>(layer));
    }
    /// Mask of the named layers; unknown names add nothing.
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        LayerMask m;
        ((m.value |= Of(Layers::NameToLayer(names)).value), ...);
        return m;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
