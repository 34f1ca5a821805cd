/*
 * Exercises the field-type descriptors that detail::MakeFieldType builds, going through untyped
 * pointers to plain local values. Content reading reports through a callback, record reading
 * returns its problem as text, and both are checked for the value they leave or the message they
 * give. Copying is tried with and without a remap of references, and animation channels are
 * counted and written one at a time. The enumeration and class types used here are registered
 * during static initialisation, so member names and type lookups are available when the test
 * bodies run. A separate death test covers a registration whose name contradicts the class.
 */
#include "engine/core/FieldType.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/KeyframeCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

namespace {

using Json = nlohmann::ordered_json;

class Named : public Object {
    ENGINE_TYPE_NAME("Tests.FieldType.Named")
};

// Pairs a reference with a plain list because copying treats them differently: the reference may
// be redirected by a remap, while the points are taken over by value.
struct Entry {
    Ptr<Named> who;
    std::vector<Vector3> points;
};

// The gap at 2 is deliberate test data: the accepted integers run from the lowest to the highest
// member, 1 to 3, so 2 is read although no member has that value.
enum class Mode { Walk = 1, Run = 3 };
enum class Small : uint8_t { A };

// Initialising this constant is what performs the registrations. The && chain runs them from left
// to right and stops at the first that yields false. Small is left out so that the unregistered
// case can be tested, and Misnamed because registering it ends the process.
const bool registered =
    RegisterEnum<Mode>("Tests.FieldType.Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}}) &&
    TypeBuilder<Named>("Tests.FieldType.Named").Done() &&
    TypeBuilder<Entry>("Tests.FieldType.Entry").Field("who", &Entry::who).Field("points", &Entry::points).Done();

// Reads j into a default-initialised F and returns the joined problem texts, or "" when the read
// succeeds. The value itself is dropped, so tests that care about the result call ReadContent
// directly.
template <class F>
std::string ReadProblem(const Json& j) {
    FieldType t = detail::MakeFieldType<F>();
    F value{};
    std::string problem;
    if (t.ReadContent(j, &value, [&](const std::string& p) { problem += p; })) return "";
    return problem;
}

TEST(FieldTypeTest, ContentValuesAreRangeChecked) {
    EXPECT_EQ(ReadProblem<int>(Json(2147483647)), "");
    // 2147483648 is one past the largest 32-bit integer, so this and the line before it pin the
    // upper bound from both sides.
    EXPECT_EQ(ReadProblem<int>(Json(2147483648LL)),
              "expected a 32-bit integer, got the number 2147483648, out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(ReadProblem<int>(Json(2.5)), "expected a 32-bit integer, got a number with a fraction (2.5)");
    EXPECT_EQ(ReadProblem<unsigned>(Json(-1)),
              "expected an integer in 0..4294967295, got the number -1, out of range (0 to 4294967295)");
    // 1e39 is an ordinary double, and becomes too large only when narrowed to float, so the check
    // has to happen before the conversion.
    EXPECT_EQ(ReadProblem<float>(Json(1e39)),
              "expected a number in the float range (at most 3.4028235e+38 either way), got the number 1e+39");
    EXPECT_EQ(ReadProblem<Vector3>(Json::array({1, 2})), "expected an array of 3 numbers, got an array");
    EXPECT_EQ(ReadProblem<Color>(Json("#12")), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got a string");
    EXPECT_EQ(ReadProblem<bool>(Json(1)), "expected true or false, got the number 1");
}

TEST(FieldTypeTest, EnumerationsTakeMemberNamesOrIntegersInTheirRange) {
    EXPECT_EQ(ReadProblem<Mode>(Json("Run")), "");
    EXPECT_EQ(ReadProblem<Mode>(Json(2)), "");  // inside the members' span
    EXPECT_EQ(ReadProblem<Mode>(Json("Fly")), "\"Fly\" is not a member of Tests.FieldType.Mode");
    EXPECT_EQ(ReadProblem<Mode>(Json(4)),
              "expected an enumeration member name or an integer from 1 to 3 (Tests.FieldType.Mode), got the number 4");
    EXPECT_EQ(ReadProblem<Mode>(Json(0)),
              "expected an enumeration member name or an integer from 1 to 3 (Tests.FieldType.Mode), got the number 0");
    // Unregistered: what the underlying type holds.
    EXPECT_EQ(ReadProblem<Small>(Json(255)), "");
    // With no registration the range comes from uint8_t, 0 to 255, and the message has no type
    // name to add in brackets.
    EXPECT_EQ(ReadProblem<Small>(Json(256)),
              "expected an enumeration member name or an integer from 0 to 255, got the number 256");

    FieldType t = detail::MakeFieldType<Mode>();
    Mode m = Mode::Walk;
    // FromRecord hands back the problem as its result, empty for success. 7 lies outside 1 to 3,
    // and m starts as a valid member so that a partial write would show.
    EXPECT_NE(t.FromRecord(Json(7), &m, "mode"), "");
    EXPECT_EQ(m, Mode::Walk);  // nothing written
    EXPECT_EQ(t.FromRecord(Json(3), &m, "mode"), "");
    EXPECT_EQ(m, Mode::Run);
}

TEST(FieldTypeTest, RotationsReadAsEulerAnglesOrNormalisedComponents) {
    FieldType t = detail::MakeFieldType<Quaternion>();
    Quaternion q;
    auto none = [](const std::string& p) { ADD_FAILURE() << p; };
    // The number of elements picks the meaning. Three are angles in degrees: 90 about y has a half
    // angle of 45, so y and w both become sin 45 = cos 45 = 0.7071068.
    ASSERT_TRUE(t.ReadContent(Json::array({0, 90, 0}), &q, none));
    EXPECT_NEAR(q.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(q.w, 0.7071068f, 1e-6f);
    // Four elements are the components x, y, z, w. This one has length 2, and dividing by it turns
    // w from 2 into 1.
    ASSERT_TRUE(t.ReadContent(Json::array({0, 0, 0, 2}), &q, none));
    EXPECT_FLOAT_EQ(q.w, 1.f);
}

TEST(FieldTypeTest, CopiesRemapReferencesAndCopyListsWhole) {
    Named original, clone, outsider;
    Entry from;
    from.who.Reset(&original);
    from.points = {Vector3(1, 2, 3), Vector3(4, 5, 6)};
    const TypeInfo* entry = TypeRegistry::Instance().Find(typeid(Entry));
    ASSERT_NE(entry, nullptr);
    FieldType record = detail::MakeFieldType<Entry>();
    // Objects other than the original go to outsider, so the check on clone also proves that the
    // remap was asked about the right object.
    FieldType::Remap remap = [&](Object* o) -> Object* { return o == &original ? &clone : &outsider; };

    Entry to;
    record.Copy(&from, &to, &remap);
    EXPECT_EQ(to.who.Get(), &clone);
    ASSERT_EQ(to.points.size(), 2u);
    EXPECT_EQ(to.points[1], Vector3(4, 5, 6));

    Entry plain;
    record.Copy(&from, &plain);
    EXPECT_EQ(plain.who.Get(), &original) << "without a remap a reference stays as it is";
}

TEST(FieldTypeTest, AnimationChannelsByKind) {
    struct Case {
        FieldType type;
        int channels;
    };
    const Case cases[] = {
        {detail::MakeFieldType<float>(), 1},      {detail::MakeFieldType<bool>(), 1},
        {detail::MakeFieldType<int>(), 1},        {detail::MakeFieldType<Vector2>(), 2},
        {detail::MakeFieldType<Color>(), 4},      {detail::MakeFieldType<std::string>(), 0},
        {detail::MakeFieldType<Ptr<Named>>(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.Channels(), c.channels) << static_cast<int>(c.type.Kind());

    int i = 0;
    // 2.6 becomes 3: an integer channel rounds to the nearest value, where a plain cast would give
    // 2.
    detail::MakeFieldType<int>().SetChannel(&i, 0, 2.6f);
    EXPECT_EQ(i, 3);
    bool b = false;
    detail::MakeFieldType<bool>().SetChannel(&b, 0, 0.6f);
    EXPECT_TRUE(b);
    Color c(0, 0, 0, 0);
    detail::MakeFieldType<Color>().SetChannel(&c, 3, 0.5f);
    detail::MakeFieldType<Color>().SetChannel(&c, 4, 9.f);  // no such channel: nothing written
    EXPECT_EQ(c, Color(0, 0, 0, 0.5f));
}

class Misnamed : public Object {
    ENGINE_TYPE_NAME("Tests.FieldType.Misnamed")
};

// EXPECT_DEATH runs the statement in a child process and matches its error output, so the aborted
// registration leaves the registry of this process untouched.
TEST(FieldTypeDeathTest, ATypeIsRegisteredUnderTheNameItDeclares) {
    EXPECT_DEATH(TypeBuilder<Misnamed>("Tests.FieldType.Other").Done(),
                 "registered as \"Tests.FieldType.Other\" declares its name as \"Tests.FieldType.Misnamed\"");
}

}  // namespace
