/*
 * Checks that C++ structs described field by field with TypeBuilder turn into JSON text and back
 * without loss. The types are registered once at start-up, and the registered order decides the
 * order of keys in the output. ToText writes a record; FromText fills an existing one and returns
 * an empty string on success or a message naming the field at fault. Much of the detail is about
 * numbers: shortest float text, accepted notations and range limits.
 */
#include "engine/platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

using namespace engine;

namespace {

// Enums are stored as their number, so High is written as 5. Error messages give the span from the
// lowest to the highest value.
enum class Level { Low = 0, High = 5 };

struct BaseRecord {
    virtual ~BaseRecord() = default;
    std::string _ver;
};

struct Progress : BaseRecord {
    int _stg = 0;
    float _rate = 0;
    double _exact = 0;
    bool _done = false;
    int64_t _big = 0;
    unsigned _mask = 0;
    Level _level = Level::Low;
    Vector3 _where;
    Color _tint;
    std::vector<int> _history;
};

struct Holder {
    std::vector<Progress> target;
};

// The initialiser runs during static initialisation, so the types are known before a test body
// uses them. Base and element types are registered ahead of the types that refer to them.
const bool registered = [] {
    TypeBuilder<BaseRecord>("Tests.Json.BaseRecord").Field("_ver", &BaseRecord::_ver).Done();
    TypeBuilder<Progress, BaseRecord>("Tests.Json.Progress")
        .Field("_stg", &Progress::_stg)
        .Field("_rate", &Progress::_rate)
        .Field("_exact", &Progress::_exact)
        .Field("_done", &Progress::_done)
        .Field("_big", &Progress::_big)
        .Field("_mask", &Progress::_mask)
        .Field("_level", &Progress::_level)
        .Field("_where", &Progress::_where)
        .Field("_tint", &Progress::_tint)
        .Field("_history", &Progress::_history)
        .Done();
    TypeBuilder<Holder>("Tests.Json.Holder").Field("target", &Holder::target).Done();
    RegisterEnum<Level>("Tests.Json.Level", {{"Low", Level::Low}, {"High", Level::High}});
    return true;
}();

TEST(JsonRecordTest, FieldsAreWrittenInDeclarationOrderBaseFirst) {
    Progress p;
    p._ver = "1.0";
    p._stg = 12;
    p._rate = 0.1f;
    p._exact = 0.1;
    p._level = Level::High;
    p._where = Vector3(1, 0.5f, -2);
    p._history = {1, 2};
    // Floats appear in short form, 0.1 rather than the digits of the nearest binary value, and
    // whole floats keep a ".0" that integers lack. Fields left alone are written too, with their
    // defaults.
    EXPECT_EQ(JsonRecord::ToText(p),
              R"({"_ver":"1.0","_stg":12,"_rate":0.1,"_exact":0.1,"_done":false,"_big":0,"_mask":0,"_level":5,)"
              R"("_where":{"x":1.0,"y":0.5,"z":-2.0},"_tint":{"r":0.0,"g":0.0,"b":0.0,"a":0.0},"_history":[1,2]})");
    // The first 30 characters end within the key "_rate", before any float value, so this compares
    // key order and the plain fields but not how floats are spelled.
    EXPECT_EQ(JsonRecord::ToJson(p).dump().substr(0, 30), JsonRecord::ToText(p).substr(0, 30));
}

TEST(JsonRecordTest, FloatsUseTheShortestTextThatReadsBack) {
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) {
        // Random bits, unlike random values, reach tiny subnormals, huge magnitudes and both
        // signs.
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // JSON has no number form for NaN or infinity.
        if (!std::isfinite(f)) continue;
        Progress p;
        p._rate = f;
        Progress back;
        ASSERT_EQ(JsonRecord::FromText(JsonRecord::ToText(p), back), "");
        // Comparing bytes also tells -0 from 0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&back._rate, &f, sizeof f), 0) << JsonRecord::FloatText(f);
    }
    EXPECT_EQ(JsonRecord::FloatText(0.1f), "0.1");
    // The literal rounds to the smallest subnormal float, about 1.4e-45; one digit is enough to
    // read it back.
    EXPECT_EQ(JsonRecord::FloatText(1e-45f), "1e-45");
    // FloatText gives bare digits for a whole value, while the record text above shows 1.0.
    EXPECT_EQ(JsonRecord::FloatText(16777216.f), "16777216");
}

TEST(JsonRecordTest, NumbersAreReadFromAnyJsonForm) {
    struct Case {
        const char* json;
        int stg;
        float rate;
    };
    // An integer field takes any notation whose value is whole: 5.0 and 5e0 give 5, and 1E+2 gives
    // 100.
    const Case cases[] = {
        {R"({"_stg": 5, "_rate": 2})", 5, 2.f},
        {R"({"_stg": 5.0, "_rate": 2.5e0})", 5, 2.5f},
        {R"({"_stg": 5e0, "_rate": -0.0})", 5, -0.f},
        {R"({"_stg": 1E+2, "_rate": 1e-3})", 100, 0.001f},
    };
    for (auto& c : cases) {
        Progress p;
        EXPECT_EQ(JsonRecord::FromText(c.json, p), "") << c.json;
        EXPECT_EQ(p._stg, c.stg) << c.json;
        EXPECT_EQ(p._rate, c.rate) << c.json;
    }
}

TEST(JsonRecordTest, MissingFieldsKeepTheirValuesAndBadValuesAreNamed) {
    Progress p;
    p._stg = 3;
    // An unknown key is ignored, and _stg, absent from the text, keeps the 3 set before.
    EXPECT_EQ(JsonRecord::FromText(R"({"_ver": "2", "_unknown": 1, "_level": 5})", p), "");
    EXPECT_EQ(p._stg, 3);
    EXPECT_EQ(p._level, Level::High);
    EXPECT_EQ(p._ver, "2");
    // Messages start with the path to the value, with list positions counted from 0, as in
    // _history[1] or _where.x. 1e10 is reported as 10000000000.0 because its exponent form is read
    // as a floating-point number.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"_stg": 1.5})", "_stg: expected a 32-bit integer, got a number with a fraction (1.5)"},
        {R"({"_stg": 3000000000})",
         "_stg: expected a 32-bit integer, got the number 3000000000, out of range (-2147483648 to 2147483647)"},
        {R"({"_stg": 1e10})", "got the number 10000000000.0, out of range (-2147483648 to 2147483647)"},
        {R"({"_mask": -1})", "_mask: expected a 32-bit integer, got the number -1, out of range (0 to 4294967295)"},
        {R"({"_rate": 1e39})", "_rate: expected a number in the float range"},
        {R"({"_stg": "5"})", "_stg: expected a 32-bit integer, got a string"},
        {R"({"_history": [1, "x"]})", "_history[1]: expected a 32-bit integer"},
        {R"({"_where": {"x": true}})", "_where.x: expected a number"},
        {R"({"_level": 6})", "_level: expected an integer from 0 to 5 (Tests.Json.Level), got the number 6"},
        {R"({"_level": -1})", "_level: expected an integer from 0 to 5 (Tests.Json.Level), got the number -1"},
        {R"({"_level": 1.5})", "_level: expected an integer, got a number with a fraction (1.5)"},
        {R"([1])", "expected an object"},
        {R"({"_stg": )", "not valid JSON"},
    };
    for (auto& [json, message] : bad) {
        // A new record for each row keeps one failed read from affecting the next.
        Progress q;
        EXPECT_NE(JsonRecord::FromText(json, q).find(message), std::string::npos) << json;
    }
}

TEST(JsonRecordTest, ListsOfRecordsRoundTrip) {
    Holder h;
    h.target.resize(2);
    h.target[0]._stg = 1;
    h.target[1]._ver = "x";
    h.target[1]._tint = Color(1, 0.5f, 0.25f, 1);
    Holder back;
    // The second argument asks for indented text, so this also shows that whitespace does not
    // disturb reading.
    ASSERT_EQ(JsonRecord::FromText(JsonRecord::ToText(h, true), back), "");
    ASSERT_EQ(back.target.size(), 2u);
    EXPECT_EQ(back.target[0]._stg, 1);
    EXPECT_EQ(back.target[1]._ver, "x");
    EXPECT_TRUE(Color::Equals(back.target[1]._tint, h.target[1]._tint));
    // Pins the layout: four spaces for each level and a line of its own for each list element.
    EXPECT_NE(JsonRecord::ToText(h, true).find("\n    \"target\": [\n        {"), std::string::npos);
}

}  // namespace
