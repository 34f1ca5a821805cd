#include "foundation/Extensions/ChooseData.h"

#include "engine/core/TypeRegistry.h"

namespace {

// A base record only: content names derived records, which inherit the weight field.
const bool kRegistered = engine::TypeBuilder<ChooseData>("ChooseData").Field("ratio", &ChooseData::ratio).Done();

}  // namespace
