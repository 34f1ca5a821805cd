#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;
struct TypeInfo;

/// Registers the content loaders of the kinds "animatorController" and "animationClip" (done at static
/// initialisation; calling it again is harmless). Timelines have no catalog kind yet: TimelineAsset::FromFile.
void RegisterAnimationAssetLoaders();

}  // namespace engine
