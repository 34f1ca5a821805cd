/*
 * Pins conversions from and to text: numbers, colours, layers, versions, packed text and XML.
 * Packing is DEFLATE written as Base64, and unpacking has a size bound. The XML tests rest on type
 * information that a static initialiser registers before the tests run; reader and writer find the
 * fields of a record through it. Malformed input mostly throws, but an unreadable colour gives
 * magenta and an unknown layer -1.
 */
#include "foundation/Extensions/StringExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using S = StringExtensions;

TEST(StringExtensions, ToIntAndToIntList) {
    EXPECT_EQ(S::ToInt("42"), 42);
    EXPECT_EQ(S::ToInt("  -17\t"), -17);
    EXPECT_EQ(S::ToInt("+5"), 5);
    EXPECT_EQ(S::ToInt("2147483647"), 2147483647);
    EXPECT_EQ(S::ToInt("-2147483648"), INT32_MIN);
    // Space is accepted around a number but not inside it, and a single sign may stand in front.
    for (const char* bad : {"", " ", "4 2", "1.5", "0x10", "-", "12a", "++1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(S::ToInt(bad), std::invalid_argument);
    }
    // A well-formed number outside the int range has its own exception type, so it can be told
    // from malformed text. The second value would not fit in 64 bits either.
    EXPECT_THROW(S::ToInt("2147483648"), std::out_of_range);
    EXPECT_THROW(S::ToInt("-99999999999999999999"), std::out_of_range);

    EXPECT_EQ(S::ToIntList("1, 2,-3"), (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(S::ToIntList("7"), (std::vector<int>{7}));
    // An empty item is an error wherever it stands. Empty text counts as one empty item and not as
    // an empty list.
    for (const char* bad : {"", "1,,2", "1,", ",1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(S::ToIntList(bad), std::invalid_argument);
    }
}

TEST(StringExtensions, ColoursAndLayers) {
    // The last pair of digits is alpha: 40 hex = 64, and 80 hex = 128 for green.
    engine::Color c = S::ToColor("#FF800040");
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_NEAR(c.g, 128 / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 64 / 255.f);
    // Opaque magenta stands for text that can't be read as a colour, which includes hex digits
    // without the leading #.
    for (const char* bad : {"", "red?", "#12", "FF0000"}) {
        engine::Color m = S::ToColor(bad);
        EXPECT_EQ(m.r, 1.f);
        EXPECT_EQ(m.g, 0.f);
        EXPECT_EQ(m.b, 1.f);
        EXPECT_EQ(m.a, 1.f);
    }

    engine::Engine engine;
    engine::Layers::SetName(9, "Police");
    EXPECT_EQ(S::ToLayer("Police"), 9);
    EXPECT_EQ(S::ToLayer("Nothing"), -1);
    EXPECT_EQ(S::ToLayerMask("Police"), 1 << 9);
    EXPECT_EQ(S::ToLayerMask("Default"), 1);
    // An unknown name does not give an empty mask: INT32_MIN is bit 31 alone.
    EXPECT_EQ(S::ToLayerMask("Nothing"), INT32_MIN);
    const std::vector<std::string> names{"Police", "Default", "Police"};
    // The bits are or-ed, so the repeated name changes nothing: 512 | 1 = 513.
    EXPECT_EQ(S::ToLayerMask(names), (1 << 9) | 1);
    EXPECT_EQ(S::ToLayerMask(std::vector<std::string>{}), 0);
}

TEST(StringExtensions, CheckPictograph) {
    EXPECT_FALSE(S::CheckPictograph(""));
    EXPECT_FALSE(S::CheckPictograph("Hello, world 123"));
    EXPECT_FALSE(S::CheckPictograph("ひらがなカタカナ漢字東京"));
    EXPECT_FALSE(S::CheckPictograph("ｶﾀｶﾅ①"));  // half-width kana and the code page's own extras
    EXPECT_TRUE(S::CheckPictograph("smile 😀"));
    // What counts is whether the Japanese code page can hold the character, so the snowman and the
    // Hangul below give true without being emoji.
    EXPECT_TRUE(S::CheckPictograph("☃"));
    EXPECT_TRUE(S::CheckPictograph("한국어"));
}

TEST(StringExtensions, Versions) {
    struct Case {
        const char *a, *b;
        int expected;
    };
    // The result is the difference of the first parts that differ, not just a sign: 7 - 3 = 4.
    // Parts compare as numbers, so 10 is above 9 and 02 equals 2, and a missing part counts as 0.
    const std::vector<Case> cases = {
        {"1.10.0", "1.9.5", 1}, {"2.0", "3.0", -1},   {"1.2.7", "1.2.3", 4}, {"1.02", "1.2", 0},
        {"1.2", "1.2.0", 0},    {"1.2", "1.2.1", -1}, {"1.2.1", "1.2", 1},   {"0.1.0", "0.1.0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(S::CompareVersion(c.a, c.b), c.expected);
    }
    // Equal texts give 0 even if they are no versions, whereas differing ones are parsed and may
    // throw.
    EXPECT_EQ(S::CompareVersion("not a version", "not a version"), 0);
    EXPECT_THROW(S::CompareVersion("1.x", "1.2"), std::invalid_argument);

    // Three numeric parts joined by dots are needed; other text may stand around them.
    EXPECT_TRUE(S::IsVersion("10.0.1"));
    EXPECT_TRUE(S::IsVersion("v1.2.3-beta"));
    EXPECT_TRUE(S::IsVersion("1.2.3.4"));
    EXPECT_FALSE(S::IsVersion("10.0"));
    EXPECT_FALSE(S::IsVersion("1..2.3"));
}

TEST(StringExtensions, CompressionRoundTrips) {
    std::string longText;
    // The varying numbers keep the text from packing down too far, as the result has to fill more
    // than one line of 76 characters below.
    for (int i = 0; i < 200; ++i) longText += "line " + std::to_string(i * 7919 % 1000) + " ";
    for (const std::string& s : {std::string(), std::string("a"), std::string("日本語とemoji 😀𝄞"), longText}) {
        SCOPED_TRACE(s.substr(0, 20));
        EXPECT_EQ(S::DeCompression(S::Compression(s)), s);
    }
    std::string packed = S::Compression(longText);
    ASSERT_GT(packed.size(), 76u);
    // Lines hold 76 characters plus CR LF, so breaks stand at 76, 154, 232 and so on, 78 apart,
    // with none after the last line.
    EXPECT_EQ(packed.find("\r\n"), 76u);
    EXPECT_NE(packed.substr(packed.size() - 2), "\r\n");
    for (size_t at = packed.find("\r\n"); at != std::string::npos; at = packed.find("\r\n", at + 2)) {
        EXPECT_EQ((at - 76) % 78, 0u);
    }
    // Known bytes: the raw DEFLATE of "a" is one fixed block, 4B 04 00.
    EXPECT_EQ(S::DeCompression("SwQA"), "a");
    // Line breaks and spaces inside the Base64 text are skipped.
    EXPECT_EQ(S::DeCompression("Sw\r\n QA"), "a");
}

TEST(StringExtensions, DeCompressionRejectsBadInput) {
    EXPECT_THROW(S::DeCompression("not*base64"), std::invalid_argument);
    EXPECT_THROW(S::DeCompression("abc"), std::invalid_argument);
    EXPECT_THROW(S::DeCompression("a=bc"), std::invalid_argument);
    // This is valid Base64 for FF FF FF, but its first block has type 3, which DEFLATE reserves.
    // The decoding succeeds and the inflating fails, hence the other exception type.
    EXPECT_THROW(S::DeCompression("////"), std::runtime_error);  // not a DEFLATE stream
    // Eight Base64 characters are six whole bytes, so the cut text below still decodes, and the
    // missing end shows up during inflating.
    std::string packed = S::Compression("a longer text that compresses into several bytes");
    // A stream cut short is not taken for the text it begins.
    EXPECT_THROW(S::DeCompression(packed.substr(0, 8)), std::runtime_error);
}

TEST(StringExtensions, DeCompressionFailsPastItsBound) {
    // A megabyte of zeros packs into about a kilobyte of text.
    const std::string zeros(1u << 20, '\0');
    const std::string bomb = S::Compression(zeros);
    ASSERT_LT(bomb.size(), 2048u);
    EXPECT_EQ(S::DeCompression(bomb, zeros.size()), zeros) << "the bound itself is allowed";
    // A try block instead of EXPECT_THROW, because the message must name the bound: 2^20 - 1 =
    // 1048575.
    try {
        S::DeCompression(bomb, zeros.size() - 1);
        ADD_FAILURE() << "inflated past the bound";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1048575 bytes"), std::string::npos) << e.what();
    }
    // Without a bound from the caller, 17 MiB is past the default.
    EXPECT_THROW(S::DeCompression(S::Compression(std::string(17u << 20, 'a'))), std::runtime_error);
}

enum class Kind { Walk = 0, Run = 1 };

struct XmlBase {
    int id = 0;
};

// The defaulted comparison lets the round-trip test compare single records and whole vectors of
// them.
struct Inner {
    int a = 0;
    std::string s;
    bool operator==(const Inner&) const = default;
};

// Gathers the kinds of field that the XML code has to carry: text, numbers, a flag, an enum, a
// nested record, lists and an engine vector, plus one inherited field.
struct Outer : XmlBase {
    std::string name;
    float speed = 0.f;
    int64_t big = 0;
    bool flag = false;
    Kind kind = Kind::Walk;
    Inner inner;
    std::vector<int> values;
    std::vector<Inner> items;
    engine::Vector3 pos;
};

// Declares and registers y before x, so that sorted output can't come about by accident.
struct Point {
    int y = 0;
    int x = 0;
};

// Initialising this constant runs the registrations once, before main starts the tests. The enum,
// the base and the nested record are registered ahead of Outer, which uses them.
const bool kRegistered = [] {
    engine::RegisterEnum<Kind>("XmlTest.Kind", {{"Walk", Kind::Walk}, {"Run", Kind::Run}});
    engine::TypeBuilder<XmlBase>("XmlTest.XmlBase").Field("id", &XmlBase::id).Done();
    engine::TypeBuilder<Inner>("XmlTest.Nested.Inner").Field("s", &Inner::s).Field("a", &Inner::a).Done();
    engine::TypeBuilder<Outer, XmlBase>("XmlTest.Outer")
        .Field("name", &Outer::name)
        .Field("speed", &Outer::speed)
        .Field("big", &Outer::big)
        .Field("flag", &Outer::flag)
        .Field("kind", &Outer::kind)
        .Field("inner", &Outer::inner)
        .Field("values", &Outer::values)
        .Field("items", &Outer::items)
        .Field("pos", &Outer::pos)
        .Done();
    engine::TypeBuilder<Point>("Point").Field("y", &Point::y).Field("x", &Point::x).Done();
    return true;
}();

TEST(StringExtensions, XmlOfASimpleRecord) {
    Point p;
    p.x = 3;
    p.y = -4;
    // Fields in ordinal order of their names, whatever the registration order.
    EXPECT_EQ(S::DataToXML(p),
              "<Point xmlns=\"http://schemas.datacontract.org/2004/07/\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><x>3</x><y>-4</y></Point>");
    EXPECT_EQ(S::DataToXML(p, false), S::DataToXML(p));
    auto back = S::XMLToData<Point>(S::DataToXML(p));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, 3);
    EXPECT_EQ(back->y, -4);

    // A null record is written as an element marked nil and reads back as an empty optional, not
    // as a Point with default values.
    const std::string nil = S::DataToXML<Point>(nullptr);
    EXPECT_NE(nil.find("i:nil=\"true\""), std::string::npos);
    EXPECT_FALSE(S::XMLToData<Point>(nil).has_value());
}

TEST(StringExtensions, XmlRoundTripOfNestedRecords) {
    Outer o;
    o.id = 12;
    o.name = "Ann & <Bob>";
    o.speed = 0.1f;
    // This is -(2^53 + 1), which a double can't represent, so a detour through floating point
    // would change it.
    o.big = -9007199254740993;
    o.flag = true;
    o.kind = Kind::Run;
    o.inner = {5, "five"};
    o.values = {1, -2, 3};
    o.items = {{1, "one"}, {2, ""}};
    o.pos = {1.5f, -2.f, 1e-7f};
    const std::string xml = S::DataToXML(o);
    // Sorting by name alone would put "big" ahead of "id"; the inherited field precedes it because
    // the fields of the base form their own group.
    EXPECT_LT(xml.find("<id>12</id>"), xml.find("<big>"));  // base fields first
    EXPECT_NE(xml.find("<kind>Run</kind>"), std::string::npos);
    EXPECT_NE(xml.find("Ann &amp; &lt;Bob&gt;"), std::string::npos);

    auto back = S::XMLToData<Outer>(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, 12);
    EXPECT_EQ(back->name, o.name);
    // Exact equality: the text must hold enough digits to give back the same float.
    EXPECT_EQ(back->speed, 0.1f);
    EXPECT_EQ(back->big, o.big);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->kind, Kind::Run);
    EXPECT_EQ(back->inner, o.inner);
    EXPECT_EQ(back->values, o.values);
    EXPECT_EQ(back->items, o.items);
    EXPECT_TRUE(engine::Vector3::Equals(back->pos, o.pos));
}

TEST(StringExtensions, XmlReadingRejectsBadInput) {
    const std::string point = S::DataToXML(Point{});
    EXPECT_THROW(S::XMLToData<Point>("<Point><x>1</x>"), std::invalid_argument);
    // The root element must belong to the requested type, and the next check shows that a
    // differing namespace is refused too.
    EXPECT_THROW(S::XMLToData<Inner>(point), std::invalid_argument);
    EXPECT_THROW(S::XMLToData<Point>("<Point xmlns=\"http://schemas.datacontract.org/2004/07/Other\"/>"),
                 std::invalid_argument);
    EXPECT_THROW(S::XMLToData<Point>("<Point><x>one</x></Point>"), std::invalid_argument);
    // A number too large for the field is reported as invalid_argument here, unlike in ToInt.
    EXPECT_THROW(S::XMLToData<Point>("<Point><x>99999999999</x></Point>"), std::invalid_argument);
    // A plain string has no registered fields to write, so it is refused as a record.
    EXPECT_THROW(S::DataToXML(std::string("no record")), std::invalid_argument);
    // Missing fields keep their defaults.
    auto partial = S::XMLToData<Point>("<Point><y>7</y></Point>");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->x, 0);
    EXPECT_EQ(partial->y, 7);
}

}  // namespace
