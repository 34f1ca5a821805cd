#include "engine/animation/detail/AnimationJson.h"

#include <cfloat>
#include <cmath>

#include "engine/content/detail/ContentReader.h"

namespace engine::detail {

bool ParseAnimationJson(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = std::string(source) + ": malformed JSON: " + e.what();
        return false;
    }
}

bool ApplyAnimationFields(Object& object, const TypeInfo& type, std::string_view fieldsJson, std::string& error) {
    std::vector<std::string> problems = ReadObjectFields(fieldsJson, type, object);
    if (problems.empty()) return true;
    error.clear();
    for (const std::string& p : problems) error += (error.empty() ? "" : "; ") + p;
    return false;
}

bool ReadFloat(const nlohmann::json& value, const std::string& where, float& out, std::string& error) {
    double d = value.is_number() ? value.get<double>() : 0;
    if (!value.is_number() || !std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        error = where + ": expected a number in the float range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine::detail
