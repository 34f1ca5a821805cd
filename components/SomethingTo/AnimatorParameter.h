#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AnimatorController;
}

enum class ParameterType : int32_t { NONE = 0, BOOL = 1, FLOAT = 2, INT = 3, TRIGGER = 4 };

/// One parameter of an animator controller.
struct AnimatorParameterInfo {
    ParameterType type = ParameterType::NONE;
    /// The animator's id of the name.
    int32_t hashName = 0;
    std::string name;
};

/// The parameters of an animator controller, prepared with the content; only read at run time.
class AnimatorParameter : public engine::DataAsset {
    ENGINE_TYPE_NAME("AnimatorParameter")

public:
    engine::Ptr<engine::AnimatorController> animatorController;
    std::vector<AnimatorParameterInfo> parameterInfos;
};
