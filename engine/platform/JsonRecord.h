#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// JSON of plain registered records, the storage format of saved data: fields by name in declaration
/// order, base-class fields first; floats as the shortest text that reads back to the same float.
/// Enums are written as numbers, vectors and colours as objects of their components, lists as arrays.
/// Object references and curves cannot be stored in a record.
class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    /// Throws std::invalid_argument for a field a record cannot hold.
    static Json ToJson(const TypeInfo& type, const void* record);
    /// Compact text, or indented by four spaces when pretty. Throws like ToJson.
    static std::string ToText(const TypeInfo& type, const void* record, bool pretty = false);
    /// Reads the fields present in the JSON; absent ones keep their values and keys without a field are
    /// skipped. Numbers may be in any JSON form ("5", "5.0", "5e0"). Returns the problem, empty when none.
    static std::string FromJson(const TypeInfo& type, void* record, const Json& json);
    static std::string FromText(const TypeInfo& type, void* record, std::string_view text);

    template <class T>
    static std::string ToText(const T& record, bool pretty = false) {
        auto [type, self] = Resolve(const_cast<T&>(record));
        return ToText(*type, self, pretty);
    }
    template <class T>
    static Json ToJson(const T& record) {
        auto [type, self] = Resolve(const_cast<T&>(record));
        return ToJson(*type, self);
    }
    template <class T>
    static std::string FromText(std::string_view text, T& record) {
        auto [type, self] = Resolve(record);
        return FromText(*type, self, text);
    }

    /// The shortest decimal text that reads back to the same float ("0.1", "1e-45").
    static std::string FloatText(float value);

private:
    template <class T>
    static std::pair<const TypeInfo*, void*> Resolve(T& record) {
        const TypeInfo* type = nullptr;
        void* self = &record;
        if constexpr (std::is_base_of_v<Object, T>) {
            type = TypeRegistry::Instance().FindFor(record);
            if (type) self = type->castObject(&record);
        } else {
            type = TypeRegistry::Instance().Find(typeid(T));
        }
        if (!type) throw std::invalid_argument(std::string("record type is not registered: ") + typeid(T).name());
        return {type, self};
    }
};

}  // namespace engine
