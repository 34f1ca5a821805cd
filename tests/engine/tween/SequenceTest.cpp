/*
 * Builds sequences of tweens, intervals and callbacks, runs them frame by frame and compares both
 * the values written and a log of timed events. The fixture's helpers make parts that write into a
 * test's own floats and append to one shared event list, so the order of entries shows the order
 * in which parts and callbacks fired. Parts are handed to a sequence before it first runs; from
 * then on the sequence's clock, ease, loops and end govern them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // A quarter of a second is exact in binary, so times and linear values add up without rounding
    // and many checks can use EXPECT_EQ.
    engine::testing::TestEngine test{0.25f};
    std::vector<std::string> events;

    /// A linear tween of its own float that notes when it first moves and when it completes.
    TweenHandle Part(const std::string& name, float& v, float end, float duration) {
        // The float is captured by reference and must outlive the tween's last write; the name is
        // copied, so a temporary string is fine.
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.push_back(name + " done @" + Now()); });
    }
    // Game time in whole hundredths of a second, rounded to the nearest: 1.75 s gives 175.
    // Integers keep the event strings free of float formatting.
    std::string Now() const { return std::to_string(static_cast<int>(Time::TimeSinceStart() * 100 + 0.5f)); }
    std::function<void()> Note(const std::string& name) {
        return [this, name] { events.push_back(name + " @" + Now()); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    float a = 0, b = 0, c = 0;
    auto s = Sequence::Create()
                 .AppendCallback(Note("begin"))
                 .Append(Part("a", a, 1, 1.f))          // 0 .. 1
                 .Join(Part("b", b, 1, 0.5f))           // 0 .. 0.5
                 .Insert(0.25f, Part("c", c, 1, 1.5f))  // 0.25 .. 1.75
                 .AppendInterval(0.25f)                 // the end: 2.0
                 .AppendCallback(Note("end"))
                 .InsertCallback(0.5f, Note("half"))
                 .OnComplete(Note("sequence"));
    // The interval is added after the latest end so far, which is that of c and not of a: 0.25 +
    // 1.5 = 1.75, plus 0.25 makes 2.
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    test.RunFrame();
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.5f);
    // The line now stands at 0.25, exactly where c begins, so c has made no progress yet.
    EXPECT_EQ(c, 0.f);
    test.RunFrames(9);
    // When several things fall on one moment, a part's completion comes before the callback placed
    // there, and the sequence's own completion comes last. The callback at zero fires in the first
    // update, hence 25 and not 0. Ten frames reach 2.5 s, past the end, and nothing fires twice.
    EXPECT_EQ(events, (std::vector<std::string>{"begin @25", "b done @50", "half @50", "a done @100", "c done @175",
                                                "end @200", "sequence @200"}));
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(c, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedMovesOnOneTransformStartWhereThePreviousEnded) {
    auto* o = SceneObject::Create("Button");
    Transform& t = o->GetTransform();
    auto s = Sequence::Create()
                 .Append(Tween::LocalMove(t, Vector3(4, 0, 0), 1.f).SetEase(Ease::Linear))
                 .Append(Tween::LocalMove(t, Vector3(4, 2, 0), 1.f).SetEase(Ease::Linear));
    test.RunFrames(6);
    // The second move reads its start when its turn comes, at (4, 0, 0), so half way is (4, 1, 0).
    // Had it read the position at creation, x would be 2 here.
    EXPECT_TRUE(Vector3::Equals(t.LocalPosition(), Vector3(4, 1, 0)));
    test.RunFrames(2);
    EXPECT_TRUE(Vector3::Equals(t.LocalPosition(), Vector3(4, 2, 0)));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TheSequenceEaseMapsTheWholeLine) {
    float a = 0, b = 0;
    Sequence::Create().Append(Part("a", a, 1, 1.f)).Append(Part("b", b, 1, 1.f)).SetEase(Ease::InQuad);
    test.RunFrames(4);  // line time 1 of 2 -> eased 0.25 of 2 = 0.5
    // The sequence's ease bends the time given to the parts, not their values: a still runs
    // linearly and stands half way at the eased 0.5 s.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
}

TEST_F(SequenceTest, NestedDelayMovesThePartLater) {
    float a = 0;
    auto s = Sequence::Create().Append(Part("a", a, 1, 0.5f).SetDelay(0.5f)).AppendCallback(Note("after"));
    // The part's delay counts towards the length: 0.5 of waiting plus 0.5 of movement.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    test.RunFrames(2);
    EXPECT_EQ(a, 0.f);
    test.RunFrames(2);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a done @100", "after @100"}));
}

TEST_F(SequenceTest, PhysicsSequenceWithPauseCallbackAndTurn) {
    test.FrameDelta(0.1f);
    float angle = 0;
    bool crossFaded = false;
    auto s =
        Sequence::Create()
            .AppendInterval(0.2f)
            .AppendCallback([&] { crossFaded = true; })
            .Append(Tween::To([&] { return angle; }, [&](float v) { angle = v; }, 90.f, 0.4f).SetEase(Ease::InOutSine))
            .SetUpdate(UpdatePhase::Physics)
            .OnComplete([&] { events.push_back("turned"); });
    // The pause of 0.2 s spans two frames of 0.1 s, so the callback is due at the end of the
    // second one, just as the turn begins with the angle still 0. The turn's 0.4 s then fills the
    // four frames that follow.
    test.RunFrame();
    EXPECT_FALSE(crossFaded);
    test.RunFrame();
    EXPECT_TRUE(crossFaded);
    EXPECT_EQ(angle, 0.f);
    test.RunFrames(4);
    EXPECT_EQ(angle, 90.f);
    EXPECT_EQ(events, (std::vector<std::string>{"turned"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillStopsThePartsAndSkipsCallbacks) {
    float a = 0;
    auto part = Part("a", a, 1, 1.f);
    auto s = Sequence::Create().Append(part).AppendCallback(Note("end")).OnComplete(Note("sequence"));
    test.RunFrame();
    part.Kill();  // a part is controlled by its sequence
    EXPECT_TRUE(part.IsActive());
    // Ending the sequence ends its parts as well, so the part's handle goes inactive without its
    // completion being noted.
    s.Kill();
    EXPECT_FALSE(part.IsActive());
    test.RunFrames(8);
    EXPECT_EQ(a, 0.25f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillCompleteRunsEverythingToTheEnd) {
    float a = 0, b = 0;
    auto s = Sequence::Create()
                 .Append(Part("a", a, 1, 1.f))
                 .Append(Part("b", b, 2, 1.f))
                 .AppendCallback(Note("end"))
                 .OnComplete(Note("sequence"));
    // No frame has run, so game time is still 0 in the entries, yet the parts and callbacks finish
    // in line order, just as they would when played.
    s.Kill(true);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a done @0", "b done @0", "end @0", "sequence @0"}));
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
    float a = 0;
    Sequence s;
    // The lambda captures s by reference and runs in the first frame, after the assignment, so it
    // reaches the finished sequence handle. The kill takes effect within that same update: a
    // begins at the same moment and still gets no write.
    s = Sequence::Create().AppendCallback([&] { s.Kill(); }).Append(Part("a", a, 1, 1.f));
    test.RunFrames(5);
    EXPECT_EQ(a, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndFireCallbacksEachLoop) {
    float a = 0;
    int loops = 0;
    auto s = Sequence::Create()
                 .Append(Part("a", a, 1, 0.5f))
                 .AppendCallback([&] { ++loops; })
                 .SetLoops(3, LoopType::Restart);
    // One loop lasts 0.5 s, so three loops take six frames, and a has to go back to 0 at the start
    // of each.
    test.RunFrames(3);  // 0.75: second loop, half way
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(a, 0.5f);
    test.RunFrames(3);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(a, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopRunsThePartsBackwards) {
    float a = 0;
    Sequence::Create().Append(Part("a", a, 1, 1.f)).SetLoops(2, LoopType::Yoyo);
    // At 1.5 s the second loop is half way back from 1 to 0. The discarded handle does not matter:
    // the sequence runs on without one.
    test.RunFrames(6);
    EXPECT_EQ(a, 0.5f);
    test.RunFrames(2);
    EXPECT_EQ(a, 0.f);
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirParent) {
    float a = 0, b = 0;
    auto inner = Sequence::Create().Append(Part("a", a, 1, 0.5f)).Append(Part("b", b, 1, 0.5f));
    auto outer = Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer end"));
    // The inner sequence counts as one part of length 1, placed after the 0.5 interval. At 1.0 on
    // the outer line the inner one stands at 0.5, where a has ended and b is about to begin.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    test.RunFrames(4);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 0.f);
    test.RunFrame();
    EXPECT_EQ(b, 0.5f);
    test.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"a done @100", "b done @150", "outer end @150"}));
}

TEST_F(SequenceTest, InvalidPlacementsAreRefusedWithAnError) {
    float a = 0;
    auto part = Part("a", a, 1, 1.f);
    auto s1 = Sequence::Create().Append(part);
    auto s2 = Sequence::Create().Append(part);  // already placed
    // The refused part adds no length, so s2 stays empty.
    EXPECT_FLOAT_EQ(s2.Duration(), 0.f);
    s1.Append(s1);  // itself
    // With a duration of 0 this tween is over after the next frame, which makes its handle stale
    // by the time it is appended.
    auto finished = Part("f", a, 1, 0.f);
    test.RunFrame();
    s2.Append(finished);     // finished and s2 has started
    s1.AppendInterval(5.f);  // started: ignored
    EXPECT_FLOAT_EQ(s1.Duration(), 1.f);
    // Four bad placements are tried above; at least three errors must be logged.
    EXPECT_GE(test.Logs().Count(LogLevel::Error), 3);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsObject) {
    auto* o = SceneObject::Create("Officer");
    float a = 0;
    auto s = Sequence::Create().Append(Part("a", a, 1, 1.f)).SetLink(*o).OnComplete(Note("sequence"));
    test.RunFrame();
    DestroyImmediate(o);
    test.RunFrames(6);
    // The value stays where the single frame left it, and the link's death counts as a kill, not
    // as a completion.
    EXPECT_EQ(a, 0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(events.empty());
}

}  // namespace
