#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {
class Object;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

using AnimationJson = nlohmann::ordered_json;

/// Parses a content file's text; on failure `error` names the source and the parser's complaint.
bool ParseAnimationJson(std::string_view text, std::string_view source, AnimationJson& out, std::string& error);

/// Writes {"field": value, ...} into an object through its registered fields, read by the content reader;
/// the problems are joined into `error`.
bool ApplyAnimationFields(Object& object, const TypeInfo& type, const AnimationJson& fields, std::string& error);

/// Number from a JSON value, with the path in the error.
bool ReadFloat(const AnimationJson& value, const std::string& where, float& out, std::string& error);

/// A clip from its parsed document (a clip file, or a clip written inline in a controller).
AnimationLoadResult<AnimationClip> ReadAnimationClip(const AnimationJson& doc, std::string_view source);

}  // namespace engine::detail
