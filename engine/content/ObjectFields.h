#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
struct TypeInfo;

/// Reads a JSON object of field values into an object of a registered type, with every check a content
/// field gets (state-machine behaviours and timeline clips carry such objects). Nothing else can be named
/// from there: references to objects and assets are refused. Returns the problems, none when it worked.
std::vector<std::string> ReadObjectFields(const nlohmann::ordered_json& fields, const TypeInfo& type, Object& target);

}  // namespace engine
