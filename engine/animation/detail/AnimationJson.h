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

/// Writes {"field": value, ...} into an object through its registered fields, read by the content reader;
/// the problems are joined into `error`.
bool ApplyAnimationFields(Object& object, const TypeInfo& type, std::string_view fieldsJson, std::string& error);

/// Number from a JSON value, with the path in the error.
bool ReadFloat(const nlohmann::json& value, const std::string& where, float& out, std::string& error);

}  // namespace engine::detail
