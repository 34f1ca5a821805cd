#pragma once

// The one way to parse JSON that comes from outside (files, records, scripts, content) and to quote what
// it holds in a message. The JSON library copies and prints nested values recursively, so a deep value
// would run the stack out: nesting is checked on the text before anything is built.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

/// Deepest nesting of arrays and objects taken from outside. Shipped content nests at most 18 deep. The
/// library's recursive copy takes about 1.5 KB of stack a level with the sanitizers (under 200 bytes in a
/// release build), so a value this deep fits in half of a small thread stack of 1 MB.
constexpr int kMaxNesting = 256;
/// Longest piece of a value a message quotes.
constexpr size_t kQuoteLength = 48;

/// Why the text cannot be taken as JSON before it is parsed, with the place ("line 3, column 9: ..."): a
/// NUL byte (which the parser would take as the end), or arrays and objects nested deeper than the limit.
/// Empty when neither.
std::string TextProblem(std::string_view text, int maxNesting = kMaxNesting);

/// Parses outside JSON into out; returns the problem (with its place, and quoting at most a short piece of
/// the text), empty when none. On a problem out is null.
std::string Parse(std::string_view text, nlohmann::json& out);
std::string Parse(std::string_view text, nlohmann::ordered_json& out);

/// A JSON library error's message without its code prefix and with its quote of the text cut short
/// ("parse error at line 1, column 2: ...; last read: '\"abc...'").
std::string ParseErrorMessage(const std::exception& e);

/// At most kQuoteLength bytes of the text (cut on a character boundary), with "..." when cut.
std::string Brief(std::string_view text);
/// A value as JSON text, at most about kQuoteLength bytes, with "..." when cut; never prints a whole big value.
std::string BriefValue(const nlohmann::json& value);
std::string BriefValue(const nlohmann::ordered_json& value);

}  // namespace engine::json
