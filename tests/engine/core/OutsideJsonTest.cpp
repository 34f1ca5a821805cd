/*
 * Checks the guarded way of reading JSON text: a scan for NUL bytes and excessive nesting, the
 * parser that applies it, and the shortening of texts and values for messages. Inputs are
 * generated at the limits or far beyond them, up to a hundred thousand characters or levels. A
 * value at the nesting limit must remain usable for copying and printing, even on a small stack.
 * Error messages must stay short and say where or what the problem is.
 */
#include "engine/core/OutsideJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

using engine::json::kMaxNesting;
using engine::json::kQuoteLength;
using testing::HasSubstr;

namespace {

// Wraps inner in depth arrays, so Nested(2) gives [[1]]. Any object placed around the result adds
// one more level.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(OutsideJsonTest, TextProblem_FindsNulBytesAndDeepNestingWithTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // empty: none
    };
    // Positions count from 1. In the object case the opening text takes five columns and one
    // level, so the 256th bracket is level 257 at column 261. Texts holding a NUL are given an
    // explicit length, since a plain C string would end at it.
    const Case cases[] = {
        {"at the limit", Nested(kMaxNesting), ""},
        {"one past the limit", Nested(kMaxNesting + 1), "nested deeper than 256 at line 1, column 257"},
        {"objects count too", "{\"a\":" + Nested(kMaxNesting) + "}", "nested deeper than 256 at line 1, column 261"},
        {"brackets in a string are text", "[\"" + std::string(1000, '[') + "\"]", ""},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", ""},
        {"a number then NUL", std::string("123\0", 4), "a NUL byte at line 1, column 4"},
        {"NUL inside a string", std::string("\n[\"a\0\"]", 7), "a NUL byte at line 2, column 4"},
        {"a hundred thousand deep", "{\"target\":" + Nested(100000) + ",\"x\":1}", "nested deeper than 256"},
    };
    for (const Case& c : cases) {
        std::string problem = engine::json::TextProblem(c.text);
        // The empty case needs its own comparison, because every string contains the empty one.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_THAT(problem, HasSubstr(c.problem)) << c.name;
        }
    }
}

TEST(OutsideJsonTest, Parse_RefusesWhatTheTextCheckRefusesAndLeavesNull) {
    for (const std::string& text : {"{\"target\":" + Nested(100000) + ",\"x\":1}", std::string("123\0", 4)}) {
        // Starts as 5, so finding null afterwards proves that Parse cleared the old value.
        nlohmann::ordered_json ordered = 5;
        EXPECT_NE(engine::json::Parse(text, ordered), "");
        EXPECT_TRUE(ordered.is_null());
        nlohmann::json plain = 5;
        EXPECT_NE(engine::json::Parse(text, plain), "");
        EXPECT_TRUE(plain.is_null());
    }
    nlohmann::ordered_json deepest;
    // One level less than the limit, as the object around it is a level too.
    ASSERT_EQ(engine::json::Parse("{\"target\":" + Nested(kMaxNesting - 1) + ",\"x\":1}", deepest), "");
    nlohmann::ordered_json copy = deepest;  // copied and printed whole at the limit
    // The text is 255 opening and 255 closing brackets plus 18 characters: 10 for the key part, 1
    // for the inner number and 7 for the rest.
    EXPECT_EQ(copy.dump().size(), 2 * static_cast<size_t>(kMaxNesting - 1) + 18);
}

TEST(OutsideJsonTest, AValueAtTheLimitIsBuiltCopiedAndPrintedOnASmallStack) {
    // A later key makes the ordered object copy the deep value before it; all of it fits in 1 MB of stack.
    const std::string text = "{\"target\":" + Nested(kMaxNesting - 1) + ",\"x\":1}";
    bool done = false;
    // Runs on the other thread and reports through done, which stays false if parsing fails or a
    // comparison does not hold.
    auto run = [&] {
        nlohmann::ordered_json value;
        if (!engine::json::Parse(text, value).empty()) return;
        nlohmann::ordered_json copy = value;
        done = copy.dump() == text && engine::json::BriefValue(copy).size() <= kQuoteLength + 3;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A pthread is used because std::thread offers no way to choose the stack size. The shift
    // gives 1048576 bytes.
    pthread_attr_setstacksize(&attributes, size_t{1} << 20);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* body) -> void* {
                      (*static_cast<decltype(run)*>(body))();
                      return nullptr;
                  },
                  &run),
              0);
    // Joining comes before done is read, and keeps run and the variables it captures by reference
    // alive while the thread uses them.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(done);
}

TEST(OutsideJsonTest, Parse_QuotesOnlyAShortPieceOfTheText) {
    const std::string huge(100000, 'a');
    struct Case {
        std::string text;
        const char* says;
    };
    // Each text breaks in a different way: an unclosed string, a stray letter after a number, a
    // number too large for double, and a key without a colon. In the second, the bracket and the 1
    // fill two columns, so the error is at column 3.
    const Case cases[] = {
        {"[\"" + huge, "missing closing quote; last read: '\"aaaa"},
        {"[1" + huge + "]", "parse error at line 1, column 3"},
        {"[1" + std::string(100000, '0') + "e999]", "number overflow parsing '1000"},
        {"{\"" + huge + "\" 1}", "; expected ':'"},
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        std::string problem = engine::json::Parse(c.text, out);
        EXPECT_THAT(problem, HasSubstr("invalid JSON: ")) << problem;
        EXPECT_THAT(problem, HasSubstr(c.says)) << problem;
        EXPECT_THAT(problem, testing::Not(HasSubstr("json.exception"))) << problem;
        // The bound is fixed while the inputs exceed 100000 characters, so quoting the offending
        // token in full would fail.
        EXPECT_LT(problem.size(), 200u) << problem;
    }
}

TEST(OutsideJsonTest, Brief_CutsTextsAndValuesShort) {
    EXPECT_EQ(engine::json::Brief("short"), "short");
    const std::string kana = "\xE3\x81\x82";  // three bytes: a cut never splits it
    // The limit counts bytes and falls after the first byte of the first kana. That character is
    // dropped whole, leaving one byte less than the limit before the dots.
    std::string cut = engine::json::Brief(std::string(kQuoteLength - 1, 'x') + kana + kana);
    EXPECT_EQ(cut, std::string(kQuoteLength - 1, 'x') + "...");

    nlohmann::ordered_json deep;
    ASSERT_EQ(engine::json::Parse(Nested(kMaxNesting), deep), "");
    nlohmann::ordered_json wide = nlohmann::ordered_json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(std::string(100, 'w'));
    nlohmann::ordered_json object = {{std::string(1000, 'k'), 1}};
    // The three values are too long for different reasons: nesting, number of elements and a
    // single long key. The 3 added to the limit leaves room for the dots.
    for (const auto* value : {&deep, &wide, &object}) {
        std::string brief = engine::json::BriefValue(*value);
        EXPECT_LE(brief.size(), kQuoteLength + 3) << brief;
        EXPECT_EQ(brief.substr(brief.size() - 3), "...") << brief;
    }
    EXPECT_EQ(engine::json::BriefValue(nlohmann::ordered_json::parse(R"([1,"a",{"b":true}])")),
              R"([1,"a",{"b":true}])");
    // The byte FF cannot occur in UTF-8, and the JSON library throws on it when printing with its
    // default settings. Here it must come out as the replacement character U+FFFD, bytes EF BF BD.
    EXPECT_EQ(engine::json::BriefValue(nlohmann::ordered_json("bad \xFF byte")), "\"bad \xEF\xBF\xBD byte\"")
        << "a stored string that is no UTF-8 is still quoted";
}

}  // namespace
