#pragma once

#include <vector>

#include "engine/render/Shader.h"

namespace engine::detail {

/// The GLSL sources and render states of every built-in shader.
std::vector<Shader::Desc> BuiltinShaderDescs();

/// Vertex attribute slots shared by every program and every mesh.
/// Slots from kSlotObjectToWorld on hold the object's values: per instance in instanced draws, constant otherwise.
enum VertexSlot : unsigned {
    kSlotPosition = 0,
    kSlotNormal = 1,
    kSlotUv = 2,
    kSlotColor = 3,
    // Slot 4 stays free: no program reads tangents, so meshes keep them off the GPU.
    kSlotObjectToWorld = 5,  // four columns; the bottom row carries the tint (see InstanceData)
    kSlotNormalMatrix = 9,   // three columns
};

}  // namespace engine::detail
