#pragma once

#include <vector>

#include "engine/render/Shader.h"

namespace engine::detail {

/// The GLSL sources and render states of every built-in shader.
std::vector<Shader::Desc> BuiltinShaderDescs();

/// Vertex attribute slots shared by every program and every mesh.
enum VertexSlot : unsigned { kSlotPosition = 0, kSlotNormal = 1, kSlotUv = 2, kSlotColor = 3, kSlotTangent = 4 };

}  // namespace engine::detail
