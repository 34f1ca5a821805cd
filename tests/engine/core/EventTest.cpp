/*
 * Covers the core pieces that content relies on: events, the type registry, random numbers and the
 * log. The types declared here are registered before the tests run, and the registry tests then
 * reach their fields and methods by name. Tests that create scene objects first build a
 * TestEngine, since the objects need a current engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// The gap between the values lets the registry test tell a value from a position: Angry is 3 but
// stands at index 1.
enum class Mood { Calm = 0, Angry = 3 };

struct Stats {
    int hp = 0;
    std::vector<float> speeds;
};

class Target : public Behaviour {
    ENGINE_TYPE_NAME("Tests.Target")
public:
    int hits = 0;
    int lastInt = 0;
    std::string lastText;
    float speed = 1;
    Mood mood = Mood::Calm;
    Ptr<Target> other;
    Stats stats;
    void Hit() { ++hits; }
    void HitWith(int n) { lastInt = n; }
    void Say(const std::string& s) { lastText = s; }
};

class SubTarget : public Target {
    ENGINE_TYPE_NAME("Tests.SubTarget")
public:
    bool flag = false;
};

// Initialising this constant performs the registration during program start, so no test has to
// call it.
const bool registered = [] {
    RegisterEnum<Mood>("Tests.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    TypeBuilder<Stats>("Tests.Stats").Field("hp", &Stats::hp).Field("speeds", &Stats::speeds).Done();
    TypeBuilder<Target, Behaviour>("Tests.Target")
        .Field("speed", &Target::speed)
        .Field("mood", &Target::mood)
        .Field("other", &Target::other)
        .Field("stats", &Target::stats)
        .Method("Hit", &Target::Hit)
        .Method("HitWith", &Target::HitWith)
        .Method("Say", &Target::Say)
        .Done();
    // Names Target as the base, which is how the inherited fields and methods are found through
    // SubTarget.
    TypeBuilder<SubTarget, Target>("Tests.SubTarget").Field("flag", &SubTarget::flag).Done();
    return true;
}();

TEST(EventTest, ListenersRunInOrderAndMayRemoveThemselves) {
    Event<int> e;
    std::vector<int> seen;
    // Declared ahead of the listener because the lambda captures it by reference. Add fills it in
    // afterwards, and the lambda reads it when the event runs.
    Event<int>::Id second = 0;
    e.Add([&](int v) { seen.push_back(v); });
    second = e.Add([&](int v) {
        seen.push_back(v * 10);
        e.Remove(second);
    });
    e.Invoke(1);
    e.Invoke(2);
    // The first Invoke gives 1 and then 10, and the second listener removes itself during that
    // call. The second Invoke therefore adds just 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(EventTest, BindableEventKeepsContentListenersOnClear) {
    engine::testing::TestEngine test;
    auto* t = SceneObject::Create("T")->AddComponent<Target>();
    BindableEvent<int> e;
    // The final true makes the listener dynamic: HitWith receives the event's own value, and the
    // stored argument is left empty.
    e.Bound().push_back({Ptr<Object>(t), "HitWith", {}, true});
    int codeCalls = 0;
    e.AddListener([&](int) { ++codeCalls; });
    e.Invoke(7);
    EXPECT_EQ(t->lastInt, 7);
    EXPECT_EQ(codeCalls, 1);
    // Removes the listener added by code and leaves the bound one. The next Invoke moves lastInt
    // to 8 while codeCalls stays at 1.
    e.RemoveAllListeners();
    e.Invoke(8);
    EXPECT_EQ(t->lastInt, 8);
    EXPECT_EQ(codeCalls, 1);
    DestroyImmediate(t->GetSceneObject());
    e.Invoke(9);  // a destroyed target is skipped
}

TEST(TypeRegistryTest, FieldsBaseFirstAndMethodsByName) {
    const TypeInfo* sub = TypeRegistry::Instance().Find("Tests.SubTarget");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(TypeRegistry::Instance().FindLoose("SubTarget"), sub);
    auto fields = sub->AllFields();
    // Four fields come from Target and one from SubTarget, with the base fields first, so flag is
    // at index 4.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].second->name, "speed");
    EXPECT_EQ(fields[4].second->name, "flag");
    EXPECT_EQ(fields[1].second->type.Kind(), FieldKind::Enum);
    EXPECT_EQ(fields[1].second->type.Enum()->ValueOf("Angry"), 3);
    EXPECT_EQ(fields[2].second->type.Kind(), FieldKind::ObjectRef);
    EXPECT_EQ(fields[2].second->type.TargetType(), TypeRegistry::Instance().Find("Tests.Target"));
    EXPECT_EQ(fields[3].second->type.Kind(), FieldKind::Struct);
    EXPECT_EQ(fields[3].second->type.TargetType()->fields[1].type.Kind(), FieldKind::List);

    engine::testing::TestEngine test;
    auto* o = SceneObject::Create("O");
    auto* made = o->AddComponent(*sub);
    // AddComponent takes the type as data and returns a base pointer, so the cast confirms that
    // the real class was built.
    ASSERT_NE(dynamic_cast<SubTarget*>(made), nullptr);
    EXPECT_STREQ(made->TypeName(), "Tests.SubTarget");

    // Writing through the reflected address of a base field.
    const TypeInfo* declared = nullptr;
    // FindField also reports which type declares the field, here Target. The object pointer is
    // converted to that type before the address is taken, because the field's address is worked
    // out from the declaring class.
    const FieldInfo* speed = sub->FindField("speed", &declared);
    *static_cast<float*>(speed->address(declared->castObject(made))) = 4.5f;
    EXPECT_FLOAT_EQ(static_cast<SubTarget*>(made)->speed, 4.5f);

    // The kind tells which member of the argument holds the value, so the two are set together.
    MethodArg text;
    text.kind = ArgKind::String;
    text.s = "hello";
    EXPECT_TRUE(TypeRegistry::Instance().Invoke(*made, "Say", text));
    EXPECT_TRUE(TypeRegistry::Instance().Invoke(*made, "Hit"));
    EXPECT_EQ(static_cast<SubTarget*>(made)->lastText, "hello");
    EXPECT_EQ(static_cast<SubTarget*>(made)->hits, 1);
    // An unknown method name gives false and a logged error rather than an exception.
    EXPECT_FALSE(TypeRegistry::Instance().Invoke(*made, "Missing"));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "No method 'Missing'"));
}

TEST(TypeRegistryTest, ReferenceFieldRejectsWrongType) {
    engine::testing::TestEngine test;
    const FieldInfo* other = TypeRegistry::Instance().Find("Tests.Target")->FindField("other");
    auto* a = SceneObject::Create("A")->AddComponent<Target>();
    auto* so = SceneObject::Create("B");
    // A scene object is not a Target, so SetRef refuses it and returns false.
    EXPECT_FALSE(other->type.SetRef(other->address(a), so));
    EXPECT_TRUE(other->type.SetRef(other->address(a), a));
    EXPECT_EQ(a->other.Get(), a);
}

TEST(RandomTest, RangesAndStateRoundTrip) {
    RandomGenerator g(42);
    // Saved before the first draw, so that restoring it replays the sequence from the start.
    auto saved = g.GetState();
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int v = g.Range(3, 7);
        ASSERT_GE(v, 3);
        // The integer range excludes its upper bound, giving 3 to 6 here, while the float check
        // below allows the upper bound itself.
        ASSERT_LT(v, 7);
        first.push_back(v);
        float f = g.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    g.SetState(saved);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(g.Range(3, 7), first[i]);
        // The result is not needed, but the draw is: the first loop took an int and a float per
        // round, and skipping the float would put the replay out of step.
        g.Range(-1.f, 1.f);
    }
    // An empty range returns its single bound.
    EXPECT_EQ(g.Range(5, 5), 5);
    // With the bounds reversed the first one is still included and the second excluded, so the
    // result lies between 4 and 7.
    int reversed = g.Range(7, 3);
    EXPECT_GT(reversed, 3);
    EXPECT_LE(reversed, 7);
    Random::InitState(1);
    float a = Random::Value();
    Random::InitState(1);
    EXPECT_EQ(Random::Value(), a);
}

TEST(RandomTest, GuidsAreVersion4AndDistinct) {
    Guid a = Guid::NewGuid(), b = Guid::NewGuid();
    EXPECT_FALSE(a == b);
    std::string s = a.ToString();
    // The text has 32 hex digits and 4 dashes. The third group starts at index 14, after 8 + 1 + 4
    // + 1 characters, and its first digit is the version.
    ASSERT_EQ(s.size(), 36u);
    EXPECT_EQ(s[14], '4');
    EXPECT_EQ(s[8], '-');
}

TEST(LogTest, CaptureSeesLevelsAndJapaneseText) {
    LogCapture capture;
    // Capturing does not depend on stderr output. The switch is shared by the whole process, so it
    // is turned on again before the checks.
    Log::SetStderrEnabled(false);
    Log::Error("シーンの読み込みに失敗しました : Main");
    Log::Warning("careful");
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "シーンの読み込みに失敗しました"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info), 0);
}

}  // namespace
