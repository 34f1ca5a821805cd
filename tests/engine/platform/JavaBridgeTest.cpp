/*
 * Drives calls from engine code into Java-style host classes, using a small set of host classes
 * made for the tests. The fixture registers test.Math and test.Counter, whose members are lambdas
 * filed under a name and a signature. Tests reach them through JavaClass and JavaObject, which
 * derive the signature to look up from the C++ argument and result types. The bridge records the
 * calls, with an error text where one failed, and counts handles until they are released.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

/// A host object with a little state of its own.
class Counter : public JavaHostObject {
public:
    // This name must equal the one the fixture registers, since calls on an object are looked up
    // under its class name.
    Counter() : JavaHostObject("test.Counter") {}
    // Call records use this text for an object argument, as in "test.Counter.take(Counter(7))".
    std::string Describe() const override { return "Counter(" + std::to_string(value) + ")"; }
    int32_t value = 0;
};

// The test framework builds a new fixture for each test, so every test starts with an empty record
// and no live handles.
class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() {
        JavaHostClass math("test.Math");
        // The two "add" entries differ only in signature, which is what overload selection works
        // on. The lambdas use std::get, which throws on a wrong type, so they depend on arguments
        // having been matched to the signature first. "fail" and "lies" misbehave on purpose: one
        // throws, the other declares an int and returns a float.
        math.StaticField("ANSWER", JavaValue(int32_t{42}))
            .StaticMethod("add", "(II)I",
                          [](const auto& a) { return JavaValue(std::get<int32_t>(a[0]) + std::get<int32_t>(a[1])); })
            .StaticMethod("add", "(JJ)J",
                          [](const auto& a) { return JavaValue(std::get<int64_t>(a[0]) + std::get<int64_t>(a[1])); })
            .StaticMethod("name", "(Ljava/lang/Object;)Ljava/lang/String;",
                          [](const auto& a) { return JavaValue("got " + JavaTypeCode(a[0])); })
            .StaticMethod("newCounter", "()Ltest/Counter;",
                          [](const auto&) { return JavaValue(JavaRef(std::make_shared<Counter>())); })
            .StaticMethod("nothing", "()Ltest/Counter;", [](const auto&) { return JavaValue(JavaRef()); })
            .StaticMethod("fail", "()V", [](const auto&) -> JavaValue { throw std::runtime_error("host broke"); })
            .StaticMethod("lies", "()I", [](const auto&) { return JavaValue(1.5f); });
        bridge.RegisterClass(std::move(math));

        JavaHostClass counter("test.Counter");
        // The cast is unchecked and relies on this method being run on objects whose class is
        // test.Counter.
        counter.Method("bump", "(I)V", [](JavaHostObject& self, const auto& a) {
            static_cast<Counter&>(self).value += std::get<int32_t>(a[0]);
            return JavaValue();
        });
        // Objects arrive as a JavaRef. It is dereferenced directly, so the argument must not be
        // null.
        counter.Method("take", "(Ltest/Counter;)I", [](JavaHostObject&, const auto& a) {
            return JavaValue(static_cast<const Counter&>(*std::get<JavaRef>(a[0])).value);
        });
        bridge.RegisterClass(std::move(counter));
    }

    JavaBridge bridge;
};

TEST_F(JavaBridgeTest, CallsPickTheOverloadFromTheArgumentTypesAndAreRecordedWithTheirSignatures) {
    JavaClass math(bridge, "test.Math");
    EXPECT_EQ(math.CallStatic<int32_t>("add", 2, 3), 5);
    // Two int64_t arguments select (JJ)J. The sum, 1099511627777, would not fit the int overload.
    EXPECT_EQ(math.CallStatic<int64_t>("add", int64_t{1} << 40, int64_t{1}), (int64_t{1} << 40) + 1);
    EXPECT_EQ(math.GetStatic<int32_t>("ANSWER"), 42);
    // Any object fits a java.lang.Object parameter, strings included.
    EXPECT_EQ(math.CallStatic<std::string>("name", "text"), "got Ljava/lang/String;");

    // Reading a static field is recorded like a call, so three calls and one field read give four
    // entries.
    ASSERT_EQ(bridge.Calls().size(), 4u);
    EXPECT_EQ(bridge.Calls()[0].signature, "(II)I");
    EXPECT_EQ(bridge.Calls()[1].signature, "(JJ)J");
    EXPECT_EQ(bridge.Calls()[2].kind, JavaCallRecord::Kind::StaticField);
    // A field's signature is its bare type code, without parentheses; its text has none either.
    EXPECT_EQ(bridge.Calls()[2].signature, "I");
    EXPECT_EQ(bridge.CallTexts(), (std::vector<std::string>{"test.Math.add(2, 3)", "test.Math.add(1099511627776, 1)",
                                                            "test.Math.ANSWER", "test.Math.name(\"text\")"}));
    for (const auto& c : bridge.Calls()) EXPECT_EQ(c.error, "");
}

TEST_F(JavaBridgeTest, ObjectsComeBackAsHandlesThatCanBeCalledAndPassedOn) {
    JavaClass math(bridge, "test.Math");
    JavaObject a = math.CallStatic<JavaObject>("newCounter");
    JavaObject b = math.CallStatic<JavaObject>("newCounter");
    ASSERT_FALSE(a.IsNull());
    EXPECT_EQ(a.ClassName(), "test.Counter");
    a.Call("bump", 7);
    // The receiver b still holds 0, so a result of 7 shows that the argument's value was read.
    EXPECT_EQ(b.Call<int32_t>("take", a), 7);
    EXPECT_EQ(bridge.Calls().back().Text(), "test.Counter.take(Counter(7))");
    EXPECT_EQ(bridge.Calls().back().signature, "(Ltest/Counter;)I");

    // A null result from the host is a valid outcome: it gives a null handle and no exception.
    JavaObject none = math.CallStatic<JavaObject>("nothing");
    EXPECT_TRUE(none.IsNull());
}

TEST_F(JavaBridgeTest, ExplicitSignaturesMustMatchExactlyAndTheArgumentsMustFitThem) {
    JavaClass math(bridge, "test.Math");
    EXPECT_EQ(std::get<int64_t>(math.InvokeStaticWithSignature("add", "(JJ)J", {int64_t{4}, int64_t{5}})), 9);
    // Ints are not widened to long when the signature is given explicitly.
    EXPECT_THROW(math.InvokeStaticWithSignature("add", "(JJ)J", {int32_t{4}, int32_t{5}}), JavaException);
    EXPECT_THROW(math.InvokeStaticWithSignature("add", "(FF)F", {1.f, 2.f}), JavaException);
}

TEST_F(JavaBridgeTest, FailuresThrowJavaExceptionsNamedAsJavaNamesThemAndAreNotedOnTheRecord) {
    struct Case {
        const char* what;
        std::function<void(JavaClass&)> call;
        const char* error;
    };
    // Typed lookups include the result type: asking "add" for a float searches for (II)F, which is
    // not registered. A long and an int make (JI)I, which fits neither overload. The last two rows
    // get past the lookup and fail in the host.
    const std::vector<Case> cases = {
        {"unknown method", [](JavaClass& m) { m.CallStatic("subtract", 1, 2); }, "java.lang.NoSuchMethodError"},
        {"long where an int is declared", [](JavaClass& m) { m.CallStatic<int32_t>("add", int64_t{1}, 2); },
         "NoSuchMethodError"},
        {"wrong result type", [](JavaClass& m) { m.CallStatic<float>("add", 1, 2); }, "NoSuchMethodError"},
        {"unknown field", [](JavaClass& m) { m.GetStatic<int32_t>("QUESTION"); }, "java.lang.NoSuchFieldError"},
        {"field of another type", [](JavaClass& m) { m.GetStatic<int64_t>("ANSWER"); }, "NoSuchFieldError"},
        {"host throws", [](JavaClass& m) { m.CallStatic("fail"); }, "java.lang.RuntimeException: host broke"},
        {"host returns another type", [](JavaClass& m) { m.CallStatic<int32_t>("lies"); },
         "java.lang.ClassCastException"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first lets each row demand exactly one record, that of its own failed call.
        bridge.ClearCalls();
        {
            // The inner scope releases the class handle before LiveHandles is checked, so a count
            // above zero would come from the failed call.
            JavaClass math(bridge, "test.Math");
            try {
                c.call(math);
                // Reached only if the call returns normally. Exceptions of other types are not
                // caught here and fail the test by themselves.
                ADD_FAILURE() << "no exception";
            } catch (const JavaException& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
        ASSERT_EQ(bridge.Calls().size(), 1u);
        EXPECT_NE(bridge.Calls()[0].error.find(c.error), std::string::npos) << bridge.Calls()[0].error;
        EXPECT_EQ(bridge.LiveHandles(), 0);
    }
}

TEST_F(JavaBridgeTest, MissingClassesNullReceiversAndReleasedHandlesFail) {
    EXPECT_THROW(JavaClass(bridge, "test.Missing"), JavaException);
    JavaObject null;
    EXPECT_THROW(null.Call("bump", 1), JavaException);

    JavaClass math(bridge, "test.Math");
    JavaObject counter = math.CallStatic<JavaObject>("newCounter");
    counter.Dispose();
    EXPECT_TRUE(counter.IsNull());
    // A disposed handle behaves like a null one: calling through it throws.
    EXPECT_THROW(counter.Call("bump", 1), JavaException);
    math.Dispose();
    EXPECT_THROW(math.CallStatic<int32_t>("add", 1, 2), JavaException);
    // Neither the failed class lookup nor the calls through dead handles leave anything counted.
    EXPECT_EQ(bridge.LiveHandles(), 0);

    // An object whose class the host withdrew meanwhile.
    JavaClass again(bridge, "test.Math");
    JavaObject orphan = again.CallStatic<JavaObject>("newCounter");
    // The handle still refers to the object, but the class is needed again at call time, so
    // withdrawing it makes the call throw.
    bridge.UnregisterClass("test.Counter");
    EXPECT_THROW(orphan.Call("bump", 1), JavaException);
}

TEST_F(JavaBridgeTest, EveryHandleCountsUntilReleasedOrMovedOn) {
    {
        JavaClass math(bridge, "test.Math");
        // A class handle counts as well, which is why the numbers below are one above the number
        // of objects held.
        EXPECT_EQ(bridge.LiveHandles(), 1);
        JavaObject a = math.CallStatic<JavaObject>("newCounter");
        EXPECT_EQ(bridge.LiveHandles(), 2);
        // A move hands the reference over without making a new one; a no longer counts.
        JavaObject b = std::move(a);
        EXPECT_EQ(bridge.LiveHandles(), 2);
        b = math.CallStatic<JavaObject>("newCounter");  // the old reference goes with the assignment
        EXPECT_EQ(bridge.LiveHandles(), 2);
        // Wrap makes a second handle to the same object and each is counted: math, b and c give
        // three.
        JavaObject c = bridge.Wrap(b.Ref());
        EXPECT_EQ(bridge.LiveHandles(), 3);
    }
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(JavaBridgeTest, TheRecordKeepsOnlyTheLatestCalls) {
    JavaClass math(bridge, "test.Math");
    // The loop makes ten calls too many, numbered from 0, so calls 0 to 9 drop out and add(10, 0)
    // becomes the oldest record.
    for (size_t i = 0; i < JavaBridge::kMaxRecords + 10; ++i) math.CallStatic<int32_t>("add", static_cast<int>(i), 0);
    EXPECT_EQ(bridge.Calls().size(), JavaBridge::kMaxRecords);
    EXPECT_EQ(bridge.Calls().front().Text(), "test.Math.add(10, 0)");
    // Sequence numbers start at 1 and continue when old records are dropped, so they can exceed
    // the number of records kept.
    EXPECT_EQ(bridge.Calls().back().sequence, JavaBridge::kMaxRecords + 10);
}

TEST_F(JavaBridgeTest, MalformedSignaturesAreRefusedAtRegistration) {
    JavaHostClass c("test.Bad");
    auto noop = [](const std::vector<JavaValue>&) { return JavaValue(); };
    // In turn: empty, no result, unclosed, unopened, unknown code, array, class without a name,
    // void as a parameter, and text after the result. Arrays are valid in Java but not accepted
    // here.
    for (const char* sig : {"", "()", "(I", "I)V", "(Q)V", "([I)V", "(L;)V", "(V)V", "()VV"}) {
        EXPECT_THROW(c.StaticMethod("m", sig, noop), std::invalid_argument) << sig;
    }
    // Void is a result type only, so a field cannot have it.
    EXPECT_THROW(c.StaticField("f", "V", [] { return JavaValue(); }), std::invalid_argument);
    // One parameter of every accepted primitive code and a class name, to show that the checks
    // above do not refuse too much.
    EXPECT_NO_THROW(c.StaticMethod("m", "(ZBCSIJFDLjava/lang/String;)V", noop));
}

}  // namespace
}  // namespace engine
