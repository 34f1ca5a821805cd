#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Object;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

/// Parses a content file's text; on failure `error` names the source and the parser's complaint.
bool ParseAnimationJson(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error);

/// Writes {"field": value, ...} into an object through its registered fields, with the reader installed by
/// SetAnimationFieldReader or the built-in one (numbers, bools, strings, enums, vectors, colours, lists).
bool ApplyAnimationFields(Object& object, const TypeInfo& type, const nlohmann::json& fields, std::string& error);

/// Number from a JSON value, with the path in the error.
bool ReadFloat(const nlohmann::json& value, const std::string& where, float& out, std::string& error);

}  // namespace engine::detail
