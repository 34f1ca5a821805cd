#pragma once

#include "engine/core/Object.h"

namespace engine {

/// Base of assets made from a data file: a registered type and its field values (stage lists, parameters).
class DataAsset : public Object {
public:
    const char* TypeName() const override { return "Engine.DataAsset"; }
};

}  // namespace engine
