/*
 * Registers the parameter type enum, the parameter record and the asset holding a list of them, so
 * that their fields can be reached by name.
 */
#include "components/SomethingTo/AnimatorParameter.h"

#include "engine/animation/AnimatorController.h"

namespace {

// Runs during static initialisation. The && chain fixes the order: the enum comes before the
// record with a field of that type, and the record before the asset that lists it. A step that
// yields false stops the ones after it.
const bool kRegistered = engine::RegisterEnum<ParameterType>("ParameterType", {{"NONE", ParameterType::NONE},
                                                                               {"BOOL", ParameterType::BOOL},
                                                                               {"FLOAT", ParameterType::FLOAT},
                                                                               {"INT", ParameterType::INT},
                                                                               {"TRIGGER", ParameterType::TRIGGER}}) &&
                         engine::TypeBuilder<AnimatorParameterInfo>("AnimatorParameterInfo")
                             .Field("type", &AnimatorParameterInfo::type)
                             .Field("hashName", &AnimatorParameterInfo::hashName)
                             .Field("name", &AnimatorParameterInfo::name)
                             .Done() &&
                         engine::TypeBuilder<AnimatorParameter, engine::DataAsset>(AnimatorParameter::kTypeName)
                             .Field("animatorController", &AnimatorParameter::animatorController)
                             .Field("parameterInfos", &AnimatorParameter::parameterInfos)
                             .Done();

}  // namespace
