#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

/// Parsing, version numbers, compressed text and XML over strings.
class StringExtensions {
public:
    /// A decimal int with an optional sign and surrounding white space. Throws std::invalid_argument for
    /// anything else and std::out_of_range beyond 32 bits.
    static int ToInt(std::string_view str);
    /// "#RRGGBB" or "#RRGGBBAA"; magenta for anything else.
    static engine::Color ToColor(std::string_view str);
    /// -1 for a name that is not a layer.
    static int ToLayer(std::string_view str);
    /// The layer's bit; an unknown name (-1) gives bit 31.
    static int ToLayerMask(std::string_view str);
    static int ToLayerMask(std::span<const std::string> strArray);
    /// The ints between commas; every part must be one (so "", "1,,2" and "1," throw as ToInt does).
    static std::vector<int> ToIntList(std::string_view str);

    /// Whether text holds characters that Shift_JIS (code page 932) cannot hold, emoji among them.
    static bool CheckPictograph(std::string_view text);

    /// 0 for equal versions; otherwise the difference of the first differing parts (positive when a is the
    /// later). Missing parts count as 0, so 1.2 equals 1.2.0. Throws as ToInt does for a part that is no int.
    static int CompareVersion(std::string_view a, std::string_view b);
    /// Whether str contains three dot-separated runs of digits anywhere.
    static bool IsVersion(std::string_view str);

    /// Raw DEFLATE of the UTF-8 text, as Base64 in lines of 76 characters joined by CR LF.
    static std::string Compression(std::string_view str);
    /// The most bytes DeCompression inflates to unless the caller says otherwise.
    static constexpr size_t kMaxDeCompressionBytes = 16u << 20;
    /// The reverse; white space in the text is ignored. Throws std::invalid_argument for text that is not
    /// Base64, and std::runtime_error for bytes that are not a whole raw DEFLATE stream or that inflate to
    /// more than maxBytes.
    static std::string DeCompression(std::string_view str, size_t maxBytes = kMaxDeCompressionBytes);

    /// The XML of a registered type in data-contract layout: the root named after the type in the namespace
    /// http://schemas.datacontract.org/2004/07/<dotted prefix>, one element per field (base fields first,
    /// each type's fields in ordinal order of their names). isShorten changes nothing. Throws
    /// std::invalid_argument for an unregistered type or a field kind XML cannot hold.
    template <class T>
    static std::string DataToXML(const T& data, bool isShorten = true) {
        (void)isShorten;
        return WriteXml(TypeOf(typeid(T)), &data);
    }
    /// A null pointer writes the nil element.
    template <class T>
    static std::string DataToXML(const T* data, bool isShorten = true) {
        (void)isShorten;
        return WriteXml(TypeOf(typeid(T)), data);
    }
    /// nullopt when the XML holds a nil. Throws std::invalid_argument for malformed XML, XML of another type
    /// and values that do not read as their fields.
    template <class T>
    static std::optional<T> XMLToData(std::string_view xml) {
        T data{};
        if (!ReadXml(TypeOf(typeid(T)), xml, &data)) return std::nullopt;
        return data;
    }

private:
    static const engine::TypeInfo& TypeOf(const std::type_info& type);
    static std::string WriteXml(const engine::TypeInfo& type, const void* data);
    /// False for a nil root.
    static bool ReadXml(const engine::TypeInfo& type, std::string_view xml, void* data);
};
