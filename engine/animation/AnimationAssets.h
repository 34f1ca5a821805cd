#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;
struct TypeInfo;

/// Writes a JSON object of field values into an object of a registered type; false with a reason on failure.
using AnimationFieldReader =
    std::function<bool(Object& object, const TypeInfo& type, std::string_view fieldsJson, std::string& error)>;

/// State-machine behaviours and timeline clip assets get their fields through this reader; the content
/// module installs the full one (references, bound events). Until then a built-in one reads plain values.
void SetAnimationFieldReader(AnimationFieldReader reader);

/// Registers the content loaders of the kinds "animatorController" and "animationClip" (done at static
/// initialisation; calling it again is harmless). Timelines have no catalog kind yet: TimelineAsset::FromFile.
void RegisterAnimationAssetLoaders();

}  // namespace engine
