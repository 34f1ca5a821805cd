/*
 * Registers the layer enum with the engine and turns its members into engine layer indices and bit
 * masks. A mask is built from index lookups, which go through a map filled on first use with the
 * engine's answer for the member's name. The registration table and the name switch list the
 * members separately, so a new member needs an entry in both.
 */
#include "game/Common/CommonDefine.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Project::Common {

namespace {

const bool kRegistered =
    engine::RegisterEnum<Layer>("Project.Common.Layer", {
                                                            {"Default", Layer::Default},
                                                            {"Unit", Layer::Unit},
                                                            {"Item", Layer::Item},
                                                            {"DrawArea", Layer::DrawArea},
                                                            {"DrawStartPoint", Layer::DrawStartPoint},
                                                            {"GoalPoint", Layer::GoalPoint},
                                                        });

}  // namespace

std::string_view ToString(Layer layer) {
    switch (layer) {
        case Layer::Default:
            return "Default";
        case Layer::Unit:
            return "Unit";
        case Layer::Item:
            return "Item";
        case Layer::DrawArea:
            return "DrawArea";
        case Layer::DrawStartPoint:
            return "DrawStartPoint";
        case Layer::GoalPoint:
            return "GoalPoint";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return {};
}

int CommonDefine::GetLayerIndex(Layer layer) {
    auto it = _layerIndexes.find(layer);
    if (it == _layerIndexes.end()) {
        const int index = engine::Layers::NameToLayer(ToString(layer));
        // Kept as -1 (bit 31 in a mask) so lookups stay cheap, but a missing layer silently breaks every
        // raycast and contact check that names it.
        if (index < 0) {
            engine::Log::Warning("CommonDefine: the engine has no layer named '" + std::string(ToString(layer)) +
                                 "'; its index is -1 and its mask bit 31");
        }
        // Stored even when it is -1, so the warning appears once per layer and not on each lookup.
        it = _layerIndexes.emplace(layer, index).first;
    }
    return it->second;
}

int CommonDefine::GetLayerMask(std::span<const Layer> layers) {
    // Unsigned, so setting bit 31 is well defined. Indices 3 and 8 give 0x108, which is 264; an
    // empty list gives 0; several unknown layers share bit 31.
    uint32_t mask = 0;
    // An unknown layer's -1 wraps to bit 31, as a shift by the index's low five bits does.
    for (Layer layer : layers) mask |= 1u << (static_cast<unsigned>(GetLayerIndex(layer)) & 31u);
    return static_cast<int>(mask);
}

int CommonDefine::GetLayerMask(std::initializer_list<Layer> layers) {
    return GetLayerMask(std::span<const Layer>(layers.begin(), layers.size()));
}

}  // namespace Project::Common
