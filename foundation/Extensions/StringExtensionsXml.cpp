/*
 * Writes registered types as data-contract XML and reads them back, driven by the engine's type
 * information. WriteXml and ReadXml handle the root element, then XmlWriter and XmlReader walk the
 * fields: Record goes through a type's fields, Value handles one field and calls Record again for
 * nested structs. The writer gives elements namespace prefixes, while the reader matches field
 * elements by local name alone. Both sides share ContractName, ContractNamespace and ComponentsOf,
 * so a change there alters the written and the accepted format together.
 */
#include "foundation/Extensions/StringExtensions.h"

#include "engine/core/Format.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// A type's dotted prefix is appended directly, so the final slash is needed.
constexpr const char* kContractNamespace = "http://schemas.datacontract.org/2004/07/";
constexpr const char* kArraysNamespace = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// The part after the last dot: "A.B.Item" gives "Item", and a name without a dot is used whole.
std::string ContractName(const engine::TypeInfo& type) {
    size_t dot = type.fullName.rfind('.');
    return dot == std::string::npos ? type.fullName : type.fullName.substr(dot + 1);
}

// The part before the last dot, put behind the common start: "A.B.Item" ends in "A.B". A type
// without a dot gets the common start alone.
std::string ContractNamespace(const engine::TypeInfo& type) {
    size_t dot = type.fullName.rfind('.');
    return kContractNamespace + (dot == std::string::npos ? std::string() : type.fullName.substr(0, dot));
}

// Drops a namespace prefix, so "d1p1:x" gives "x". The view points into name.
std::string_view LocalName(const char* name) {
    std::string_view n(name);
    size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Being noreturn, it can end a path that would otherwise need a value, as in PrimitiveName, and
// code after a failed check can rely on the check.
[[noreturn]] void Unsupported(const std::string& field) {
    throw std::invalid_argument("DataToXML: the field '" + field + "' is of a kind XML data cannot hold");
}

[[noreturn]] void BadValue(const std::string& field, std::string_view text) {
    throw std::invalid_argument("XMLToData: '" + std::string(text) + "' is not a value of the field '" + field + "'");
}

// The float components of the engine's small value types, written like records of their own.
struct Components {
    const char* typeName;
    // In the order the floats lie in memory: writer and reader pair names[i] with the i-th float
    // of the field.
    std::vector<const char*> names;
};

// nullopt stands for a kind that is no float group; the default branches of both Value methods
// turn it into an exception.
std::optional<Components> ComponentsOf(engine::FieldKind kind) {
    using K = engine::FieldKind;
    switch (kind) {
        case K::Vector2:
            return Components{"Vector2", {"x", "y"}};
        case K::Vector3:
            return Components{"Vector3", {"x", "y", "z"}};
        case K::Vector4:
            return Components{"Vector4", {"x", "y", "z", "w"}};
        case K::Quaternion:
            return Components{"Quaternion", {"x", "y", "z", "w"}};
        case K::Color:
            return Components{"Color", {"r", "g", "b", "a"}};
        case K::Rect:
            return Components{"Rect", {"x", "y", "width", "height"}};
        default:
            return std::nullopt;
    }
}

// A float is narrowed again before formatting, so its digits are chosen for a float and not for
// the wider double. The invariant culture matters because ParseReal reads with from_chars, which
// takes only '.' as the decimal point.
std::string FloatText(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    const auto& invariant = engine::NumberCulture::Invariant();
    return isFloat ? engine::ToString(static_cast<float>(v), {}, invariant) : engine::ToString(v, {}, invariant);
}

// The whole text must be the number. from_chars skips no white space and takes no plus sign, so "
// 12", "+5" and "12a" are rejected, as are "-1" for an unsigned type and values out of range.
template <class I>
I ParseInteger(const std::string& field, std::string_view text) {
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) BadValue(field, text);
    return value;
}

// Accepts the three special spellings that FloatText writes; other text must be used up entirely
// by from_chars.
double ParseReal(const std::string& field, std::string_view text) {
    if (text == "NaN") return std::nan("");
    if (text == "INF") return HUGE_VAL;
    if (text == "-INF") return -HUGE_VAL;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) BadValue(field, text);
    return value;
}

class XmlWriter {
public:
    // Writes one child element per field into node. prefix is put before each field name and
    // already includes its colon, or is empty when the fields belong to the root's namespace.
    void Record(pugi::xml_node node, const engine::TypeInfo& type, const void* data, const std::string& prefix) {
        std::vector<const engine::TypeInfo*> chain;
        // Inserting at the front turns the walk from derived to base around, so the fields of the
        // topmost base are written first.
        for (const engine::TypeInfo* t = &type; t; t = t->Base()) chain.insert(chain.begin(), t);
        for (const engine::TypeInfo* declared : chain) {
            std::vector<const engine::FieldInfo*> fields;
            for (const auto& f : declared->fields) fields.push_back(&f);
            // Sorting pointers leaves the shared type information as it is. The comparison is by
            // character code, so "Zoo" comes before "apple". The sort stays within one declaring
            // type and never mixes base and derived fields.
            std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->name < b->name; });
            // Field addresses are taken from the object part of the declaring type, so data is
            // first moved to that base. The cast only satisfies Upcast's parameter; the writer
            // just reads through the pointer.
            void* part = type.Upcast(const_cast<void*>(data), *declared);
            for (const engine::FieldInfo* f : fields) {
                pugi::xml_node child = node.append_child((prefix + f->name).c_str());
                Value(child, f->type, f->address(part), f->name);
            }
        }
    }

    /// prefixInScope: the prefix already declared for the record namespace of a list's elements.
    void Value(pugi::xml_node node, const engine::FieldType& type, const void* field, const std::string& name,
               const std::string* prefixInScope = nullptr) {
        using K = engine::FieldKind;
        switch (type.Kind()) {
            case K::Bool:
                Text(node, *static_cast<const bool*>(field) ? "true" : "false");
                return;
            case K::Int:
                // Signed and unsigned fields share a kind, so the C++ type decides how the memory
                // is read; otherwise 4294967295 would come out as -1. Int64 makes the same choice.
                Text(node, type.cppType == typeid(unsigned) ? std::to_string(*static_cast<const unsigned*>(field))
                                                            : std::to_string(*static_cast<const int*>(field)));
                return;
            case K::Int64:
                Text(node, type.cppType == typeid(uint64_t) ? std::to_string(*static_cast<const uint64_t*>(field))
                                                            : std::to_string(*static_cast<const int64_t*>(field)));
                return;
            case K::Float:
                Text(node, FloatText(*static_cast<const float*>(field), true));
                return;
            case K::Double:
                Text(node, FloatText(*static_cast<const double*>(field), false));
                return;
            case K::String:
                Text(node, *static_cast<const std::string*>(field));
                return;
            case K::Enum: {
                int64_t v = type.GetEnum(field);
                const engine::EnumInfo* info = type.Enum();
                auto member = info ? info->NameOf(v) : std::nullopt;
                // A value without a name is written as its number, which the reader accepts as
                // well.
                Text(node, member ? *member : std::to_string(v));
                return;
            }
            case K::Struct: {
                const engine::TypeInfo* target = type.TargetType();
                if (!target) Unsupported(name);
                // The struct's own element stays in its parent's namespace; only its fields move
                // to the namespace of the struct's type. Inside a list the prefix is already
                // declared on the list element and is used again.
                Record(node, *target, field, prefixInScope ? *prefixInScope : Scope(node, ContractNamespace(*target)));
                return;
            }
            case K::List: {
                const engine::FieldType& element = *type.element;
                std::string elementName;
                std::string ns;
                // Struct elements are named after their type, other elements after their schema
                // type. The name is chosen before the items are counted, so a list of lists, enums
                // or vectors throws even when it is empty.
                if (element.Kind() == K::Struct && element.TargetType()) {
                    elementName = ContractName(*element.TargetType());
                    ns = ContractNamespace(*element.TargetType());
                } else {
                    elementName = PrimitiveName(element, name);
                    ns = kArraysNamespace;
                }
                std::string prefix = Scope(node, ns);
                size_t n = type.Size(field);
                for (size_t i = 0; i < n; ++i) {
                    const void* item = type.At(field, i);
                    if (!item) Unsupported(name);
                    // Passing the prefix saves a declaration on each item. It may be an empty
                    // string, which still tells Value that the namespace is in scope.
                    Value(node.append_child((prefix + elementName).c_str()), element, item, name, &prefix);
                }
                return;
            }
            default: {
                auto components = ComponentsOf(type.Kind());
                if (!components) Unsupported(name);
                std::string prefix = Scope(node, std::string(kContractNamespace) + "Engine");
                // Reads the field as consecutive floats, which holds only while the engine's value
                // types keep that layout.
                const auto* values = static_cast<const float*>(field);
                for (size_t i = 0; i < components->names.size(); ++i) {
                    Text(node.append_child((prefix + components->names[i]).c_str()), FloatText(values[i], true));
                }
                return;
            }
        }
    }

    // Must be set before Record runs, because Scope compares against it to decide whether a prefix
    // is needed.
    std::string rootNamespace;

private:
    static void Text(pugi::xml_node node, const std::string& text) {
        // An empty string leaves the element without a text node; the reader gets an empty text
        // from such an element, so the value survives.
        if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
    }

    static std::string PrimitiveName(const engine::FieldType& element, const std::string& name) {
        using K = engine::FieldKind;
        switch (element.Kind()) {
            case K::Bool:
                return "boolean";
            case K::Int:
                return element.cppType == typeid(unsigned) ? "unsignedInt" : "int";
            case K::Int64:
                return element.cppType == typeid(uint64_t) ? "unsignedLong" : "long";
            case K::Float:
                return "float";
            case K::Double:
                return "double";
            case K::String:
                return "string";
            // Reached for lists, enums, float groups and structs without a target type.
            default:
                Unsupported(name);
        }
    }

    /// The prefix that puts child elements into ns, declared on node when it is not the root's.
    std::string Scope(pugi::xml_node node, const std::string& ns) {
        // The root declares this namespace as the default, so names without a prefix already
        // belong to it.
        if (ns == rootNamespace) return {};
        // The counter runs through the whole document, so a nested declaration never hides an
        // outer one. The first foreign namespace gets xmlns:d1p1 on node, and its children are
        // named like "d1p1:x".
        std::string prefix = "d" + std::to_string(++prefixes_) + "p1";
        node.append_attribute(("xmlns:" + prefix).c_str()).set_value(ns.c_str());
        return prefix + ":";
    }

    int prefixes_ = 0;
};

class XmlReader {
public:
    // Looks up an element for each field, so the order in the document does not matter and unknown
    // elements are ignored. A field without an element keeps the value it had in data.
    void Record(pugi::xml_node node, const engine::TypeInfo& type, void* data) {
        for (const auto& [declared, f] : type.AllFields()) {
            void* part = type.Upcast(data, *declared);
            for (pugi::xml_node child : node.children()) {
                if (child.type() == pugi::node_element && LocalName(child.name()) == f->name) {
                    Value(child, f->type, f->address(part), f->name);
                    // The first matching element wins; later duplicates are not read.
                    break;
                }
            }
        }
    }

    void Value(pugi::xml_node node, const engine::FieldType& type, void* field, const std::string& name) {
        using K = engine::FieldKind;
        // For an element with children this is only its own direct text. Structs, lists and float
        // groups use it just for error messages.
        const std::string text = node.text().get();
        switch (type.Kind()) {
            case K::Bool:
                if (text != "true" && text != "false" && text != "1" && text != "0") BadValue(name, text);
                *static_cast<bool*>(field) = text == "true" || text == "1";
                return;
            case K::Int:
                if (type.cppType == typeid(unsigned)) {
                    *static_cast<unsigned*>(field) = ParseInteger<unsigned>(name, text);
                } else {
                    *static_cast<int*>(field) = ParseInteger<int>(name, text);
                }
                return;
            case K::Int64:
                if (type.cppType == typeid(uint64_t)) {
                    *static_cast<uint64_t*>(field) = ParseInteger<uint64_t>(name, text);
                } else {
                    *static_cast<int64_t*>(field) = ParseInteger<int64_t>(name, text);
                }
                return;
            case K::Float:
                *static_cast<float*>(field) = static_cast<float>(ParseReal(name, text));
                return;
            case K::Double:
                *static_cast<double*>(field) = ParseReal(name, text);
                return;
            case K::String:
                *static_cast<std::string*>(field) = text;
                return;
            case K::Enum: {
                const engine::EnumInfo* info = type.Enum();
                auto member = info ? info->ValueOf(text) : std::nullopt;
                // A known name is tried first, then a number. Text that is neither throws in
                // ParseInteger, and a value that SetEnum refuses throws here.
                if (!type.SetEnum(field, member ? *member : ParseInteger<int64_t>(name, text))) BadValue(name, text);
                return;
            }
            case K::Struct: {
                const engine::TypeInfo* target = type.TargetType();
                if (!target) BadValue(name, text);
                Record(node, *target, field);
                return;
            }
            case K::List: {
                // The elements are gathered first because the list must have its final size before
                // items are addressed. Any child element counts as an item, whatever its name.
                std::vector<pugi::xml_node> items;
                for (pugi::xml_node child : node.children()) {
                    if (child.type() == pugi::node_element) items.push_back(child);
                }
                type.Resize(field, items.size());
                for (size_t i = 0; i < items.size(); ++i) {
                    void* item = type.At(field, i);
                    if (!item) BadValue(name, text);
                    // Errors in an item are reported under the name of the list field.
                    Value(items[i], *type.element, item, name);
                }
                return;
            }
            default: {
                auto components = ComponentsOf(type.Kind());
                if (!components) BadValue(name, text);
                auto* values = static_cast<float*>(field);
                for (size_t i = 0; i < components->names.size(); ++i) {
                    for (pugi::xml_node child : node.children()) {
                        if (child.type() == pugi::node_element && LocalName(child.name()) == components->names[i]) {
                            // There is no break, so the last duplicate wins here, unlike in
                            // Record. A component without an element keeps its value.
                            values[i] = static_cast<float>(ParseReal(name, child.text().get()));
                        }
                    }
                }
                return;
            }
        }
    }
};

// Collects the output in a string; pugixml may deliver it in several pieces, so each one is
// appended.
class StringSink : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

}  // namespace

// Types are found by their C++ type, so a type has to be registered before it can be written or
// read.
const engine::TypeInfo& StringExtensions::TypeOf(const std::type_info& type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(std::type_index(type));
    if (!info) throw std::invalid_argument(std::string("XML data: the type is not registered: ") + type.name());
    return *info;
}

std::string StringExtensions::WriteXml(const engine::TypeInfo& type, const void* data) {
    pugi::xml_document doc;
    XmlWriter writer;
    writer.rootNamespace = ContractNamespace(type);
    pugi::xml_node root = doc.append_child(ContractName(type).c_str());
    if (!data) {
        // The i prefix is used before its declaration further along the same tag, which XML allows
        // because a declaration covers its whole element.
        root.append_attribute("i:nil").set_value("true");
        root.append_attribute("xmlns").set_value(writer.rootNamespace.c_str());
        root.append_attribute("xmlns:i").set_value(kInstanceNamespace);
    } else {
        root.append_attribute("xmlns").set_value(writer.rootNamespace.c_str());
        root.append_attribute("xmlns:i").set_value(kInstanceNamespace);
        // The empty prefix puts the root's fields into the default namespace declared just above.
        writer.Record(root, type, data, "");
    }
    StringSink sink;
    // Raw format adds no indentation or line breaks, so the result is a single run of XML.
    doc.save(sink, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return sink.text;
}

bool StringExtensions::ReadXml(const engine::TypeInfo& type, std::string_view xml, void* data) {
    pugi::xml_document doc;
    // load_buffer parses a copy, so the caller's text is left unchanged and needs no terminating
    // zero.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) throw std::invalid_argument(std::string("XMLToData: malformed XML: ") + parsed.description());
    pugi::xml_node root = doc.document_element();
    const std::string expected = ContractName(type);
    const char* ns = root.attribute("xmlns").value();
    // A root without an xmlns attribute is accepted on its local name alone; one that is present
    // must match exactly.
    if (LocalName(root.name()) != expected || (*ns != '\0' && ns != ContractNamespace(type))) {
        throw std::invalid_argument("XMLToData: the XML holds a " + std::string(LocalName(root.name())) + ", not a " +
                                    type.fullName);
    }
    // This comes after the type check, so a nil of another type throws instead of reading as null.
    // Returning false leaves data untouched.
    for (pugi::xml_attribute a : root.attributes()) {
        if (LocalName(a.name()) == "nil" && std::string_view(a.value()) == "true") return false;
    }
    // Fields are filled in place, so an exception midway leaves data partly written; XMLToData
    // then discards its local object.
    XmlReader().Record(root, type, data);
    return true;
}
