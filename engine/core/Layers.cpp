/*
 * Keeps the layer names and the collision matrix as a service of the current engine. Reads go
 * through Table, which falls back to a constant built-in table when there is no engine; writes go
 * through WritableTable, which has no such fallback. Out-of-range indices are stopped before a
 * table is touched: reads give an empty, false or zero result and writes do nothing.
 */
#include "engine/core/Layers.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct LayerTable : EngineService {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> collide;
    LayerTable() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collide.fill(0xFFFFFFFFu);
    }
};

const LayerTable& Table() {
    static const LayerTable builtIn;
    Engine* engine = Engine::CurrentIfAny();
    return engine ? engine->Service<LayerTable>() : builtIn;
}

LayerTable& WritableTable() { return Engine::Current().Service<LayerTable>(); }

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them (3 in the defaults).
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (Table().names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) { return Valid(layer) ? Table().names[layer] : std::string(); }

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) WritableTable().names[layer] = std::move(name);
}

void Layers::ResetToDefaults() { WritableTable().Reset(); }

bool Layers::Collide(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    return (Table().collide[a] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    // Both halves of the matrix are written so that the order of a pair never matters:
    // SetCollide(0, 5, false) clears bit 5 of row 0 and bit 0 of row 5.
    auto set = [&](int x, int y) {
        if (collide) {
            WritableTable().collide[x] |= (1u << y);
        } else {
            WritableTable().collide[x] &= ~(1u << y);
        }
    };
    set(a, b);
    set(b, a);
}

uint32_t Layers::CollisionMask(int layer) { return Valid(layer) ? Table().collide[layer] : 0u; }

}  // namespace engine
