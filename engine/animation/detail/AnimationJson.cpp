/*
 * Wraps the shared JSON parser and field reader so that each failure comes back as false plus a
 * single message for the caller to pass on.
 */
#include "engine/animation/detail/AnimationJson.h"

#include "engine/content/ObjectFields.h"
#include "engine/core/JsonValues.h"
#include "engine/core/OutsideJson.h"

namespace engine::detail {

bool ParseAnimationJson(std::string_view text, std::string_view source, AnimationJson& out, std::string& error) {
    std::string problem = json::Parse(text, out);
    if (problem.empty()) return true;
    error = std::string(source) + ": malformed JSON: " + problem;
    return false;
}

bool ApplyAnimationFields(Object& object, const TypeInfo& type, const AnimationJson& fields, std::string& error) {
    std::vector<std::string> problems = ReadObjectFields(fields, type, object);
    if (problems.empty()) return true;
    // Emptying it first drops old text and lets the loop place separators: problems "a" and "b"
    // become "a; b", with nothing in front.
    error.clear();
    for (const std::string& p : problems) error += (error.empty() ? "" : "; ") + p;
    return false;
}

bool ReadFloat(const AnimationJson& value, const std::string& where, float& out, std::string& error) {
    if (json::ReadFloat(value, out)) return true;
    error = where + ": expected a number in the float range";
    return false;
}

}  // namespace engine::detail
