/*
 * Converts registered records to JSON and back, leaving the walk over the fields to shared
 * functions. The text forms go through the JSON forms, so both follow the same field rules.
 */
#include "engine/platform/JsonRecord.h"

#include "engine/core/JsonValues.h"
#include "engine/core/OutsideJson.h"

namespace engine {

// The qualified name reaches the free function; unqualified, the member would find and call
// itself.
std::string JsonRecord::FloatText(float value) { return engine::FloatText(value); }

std::string JsonRecord::ToText(const TypeInfo& type, const void* record, bool pretty) {
    return RecordText(ToJson(type, record), pretty);
}

JsonRecord::Json JsonRecord::ToJson(const TypeInfo& type, const void* record) {
    return WriteRecordFields(type, record);
}

std::string JsonRecord::FromJson(const TypeInfo& type, void* record, const Json& json) {
    if (!json.is_object()) return "expected an object, got " + json::Describe(json);
    return ReadRecordFields(type, record, json, "");
}

std::string JsonRecord::FromText(const TypeInfo& type, void* record, std::string_view text) {
    Json j;
    // Parsing comes before the record is touched, so invalid text leaves it unchanged.
    if (std::string problem = json::Parse(text, j); !problem.empty()) return "the text is not valid JSON: " + problem;
    return FromJson(type, record, j);
}

}  // namespace engine
