/*
 * Parses JSON text that may be malformed and puts errors and values into short messages. Parse
 * first runs TextProblem, a flat scan that turns down NUL bytes and excessive nesting before the
 * library sees the text, then turns the library's exceptions into messages. An empty returned
 * string means success; after a failure the output is a null value. Brief bounds the quoted text
 * for both error messages and values.
 */
#include "engine/core/OutsideJson.h"

#include <exception>
#include <new>

namespace engine::json {
namespace {

std::string At(size_t line, size_t column) {
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

template <class J>
std::string ParseAs(std::string_view text, J& out) {
    out = J();
    if (std::string problem = TextProblem(text); !problem.empty()) return problem;
    try {
        out = J::parse(text.begin(), text.end());
        return {};
    } catch (const typename J::exception& e) {  // parse errors, and numbers out of range
        out = J();
        return "invalid JSON: " + ParseErrorMessage(e);
    } catch (const std::bad_alloc&) {
        out = J();
        return "not enough memory to read it";
    }
}

// Appends compact JSON and stops soon after the length bound is passed. The result may overshoot
// it, which is how BriefOf knows that it has to cut.
template <class J>
void BriefInto(const J& value, std::string& out) {
    if (out.size() > kQuoteLength) return;
    if (value.is_string()) {
        // Wrapping the shortened text in a JSON value again gets it quoted and escaped; the
        // replace handler substitutes invalid UTF-8 where dump would otherwise throw.
        out += J(Brief(std::string_view(value.template get_ref<const std::string&>())))
                   .dump(-1, ' ', false, J::error_handler_t::replace);
    } else if (value.is_array() || value.is_object()) {
        // Each level writes a bracket first, so the length bound also bounds how deep this goes. Writing stops
        // once past the bound, so a value that fits is written whole.
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kQuoteLength; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object()) {
                out += J(Brief(std::string_view(it.key()))).dump(-1, ' ', false, J::error_handler_t::replace) + ':';
            }
            BriefInto(*it, out);
        }
        if (out.size() <= kQuoteLength) out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}

template <class J>
std::string BriefOf(const J& value) {
    std::string out;
    BriefInto(value, out);
    if (out.size() <= kQuoteLength) return out;
    return Brief(std::string_view(out));
}

}  // namespace

std::string TextProblem(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t column = 0;
    for (char c : text) {
        ++column;
        if (c == '\0') return "a NUL byte" + At(line, column);
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) {
                return "arrays and objects nested deeper than " + std::to_string(maxNesting) + At(line, column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket leaves the depth at 0; going negative would allow extra
            // nesting later on. Mismatched brackets are left to the parser.
            --depth;
        }
    }
    return {};
}

std::string Parse(std::string_view text, nlohmann::json& out) { return ParseAs(text, out); }

std::string Parse(std::string_view text, nlohmann::ordered_json& out) { return ParseAs(text, out); }

std::string ParseErrorMessage(const std::exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." keeps its useful part.
    if (what.rfind("[json.exception.", 0) == 0) {
        if (auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
    }
    // The library quotes the token it stopped at whole, which may be most of the file.
    size_t open = what.find("last read: '");
    // The length of the marker just searched for, 12 here and 9 for the other one, so that start
    // lands on the first character of the quoted token.
    size_t lead = 12;
    if (open == std::string::npos) {
        open = what.find("parsing '");
        lead = 9;
    }
    if (open == std::string::npos) return what;
    const size_t start = open + lead;
    // Searched from the end because the token may contain quotes itself. If this marker is missing
    // or lies before the token, the last quote in the message is taken as its end.
    size_t end = what.rfind("'; expected ");
    if (end == std::string::npos || end < start) end = what.rfind('\'');
    if (end == std::string::npos || end < start) return what;
    return what.substr(0, start) + Brief(std::string_view(what).substr(start, end - start)) + what.substr(end);
}

std::string Brief(std::string_view text) {
    if (text.size() <= kQuoteLength) return std::string(text);
    size_t cut = kQuoteLength;
    // Back to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string BriefValue(const nlohmann::json& value) { return BriefOf(value); }

std::string BriefValue(const nlohmann::ordered_json& value) { return BriefOf(value); }

}  // namespace engine::json
