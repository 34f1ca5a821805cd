/*
 * Drives single tweens frame by frame through a TestEngine and checks what they write, in which
 * frame they end and which callbacks they fire. A tween reads its start through a getter, writes
 * through a setter and is steered by a handle that stays harmless after the tween has gone. The
 * fixture holds one float and one completion counter that most simple cases share, while Probe
 * lets a test act from inside a frame's Update or LateUpdate. Timing depends on the update phase,
 * on scaled or unscaled time, and on delays and loops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // With frames of 0.25 s a linear tween of one second moves by exact quarters, so results can
    // be compared without a tolerance. Tests that need another frame length set it before running
    // frames.
    engine::testing::TestEngine test{0.25f};
    float value = 0;
    int completes = 0;

    // A linear tween of the shared value that counts its completions. Two of these alive at once
    // write to the same float, so tests with several tweens mostly give the others a variable of
    // their own.
    TweenHandle FloatTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completes; });
    }
};

/// Calls a function from its Update / LateUpdate, so tests can act inside a frame.
class Probe : public Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        // An unset function is skipped, so a test fills in just the callback it needs.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

TEST_F(TweenTest, NormalScaledTweenFinishesAfterItsDurationOfGameTime) {
    test.FrameDelta(1.f / 60.f);
    auto t = FloatTo(10.f, 1.f);
    test.RunFrames(59);
    EXPECT_TRUE(t.IsActive());
    EXPECT_LT(value, 10.f);
    // Sixty additions of 1/60 need not sum to exactly 1 in floats, yet the end has to fall on the
    // sixtieth frame, neither one early nor one late. The end value is then written exactly.
    test.RunFrame();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completes, 1);
    test.RunFrames(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ScaledTweenStandsStillAtTimeScaleZeroButUnscaledRuns) {
    Time::TimeScale(0.f);
    float unscaled = 0;
    auto scaledTween = FloatTo(1.f, 1.f);
    // The second argument of SetUpdate selects unscaled time: the two tweens have the same length
    // and frames, and this one covers 0.25 s per frame while game time stands still.
    auto unscaledTween = Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
                             .SetUpdate(UpdatePhase::Normal, true)
                             .SetEase(Ease::Linear);
    test.RunFrames(2);
    EXPECT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    test.RunFrames(2);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_FALSE(unscaledTween.IsActive());
    EXPECT_TRUE(scaledTween.IsActive());
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, UnscaledLateTweenOfOneSecondFinishesAtTimeScaleZero) {
    test.FrameDelta(1.f / 60.f);
    Time::TimeScale(0.f);
    // Same sixty-frame count as for scaled time, now in the Late phase and on the unscaled clock.
    auto t = FloatTo(1.f, 1.f).SetUpdate(UpdatePhase::Late, true);
    test.RunFrames(59);
    EXPECT_TRUE(t.IsActive());
    test.RunFrame();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PhysicsTweenAdvancesByTheStepOncePerStep) {
    test.FrameDelta(0.05f);  // 2 or 3 steps of 0.02 per frame
    int updates = 0;
    auto t = FloatTo(1.f, 0.1f).SetUpdate(UpdatePhase::Physics).OnUpdate([&] { ++updates; });
    test.RunFrame();  // 0.05: 2 steps
    EXPECT_EQ(updates, 2);
    // Progress follows the steps and not the frame: two steps make 0.04 of 0.1, hence 0.4, where
    // the frame's 0.05 would give 0.5. The left-over 0.01 joins the next frame's 0.05 and yields
    // three steps.
    EXPECT_FLOAT_EQ(value, 0.4f);
    test.RunFrame();  // 0.10: 5 steps, done exactly at the fifth despite float steps
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PhasesWriteAfterUpdateOrAfterLateUpdate) {
    float normal = 0;
    float late = 0;
    Tween::To([&] { return normal; }, [&](float v) { normal = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return late; }, [&](float v) { late = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdatePhase::Late);
    auto* probe = SceneObject::Create("Probe")->AddComponent<Probe>();
    std::vector<float> seen;
    probe->onUpdate = [&] { seen.insert(seen.end(), {normal, late}); };
    probe->onLateUpdate = [&] { seen.insert(seen.end(), {normal, late}); };
    test.RunFrame();
    // Pairs of normal and late, first from Update and then from LateUpdate. The normal tween has
    // written between the two hooks; the late one writes after both, so its 0.25 shows up once the
    // frame is over.
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.f, 0.25f, 0.f}));
    EXPECT_EQ(late, 0.25f);
}

TEST_F(TweenTest, TweenMadeInsideUpdateFirstMovesNextFrame) {
    auto* probe = SceneObject::Create("Probe")->AddComponent<Probe>();
    TweenHandle t;
    probe->onUpdate = [&] {
        if (!t.IsActive() && completes == 0) t = FloatTo(1.f, 0.5f);
        probe->onUpdate = nullptr;
    };
    test.RunFrame();
    EXPECT_TRUE(t.IsActive());
    // Normal tweens are written after Update in the same frame, so without this rule a new tween
    // would already have moved by half here.
    EXPECT_EQ(value, 0.f);
    test.RunFrame();
    EXPECT_EQ(value, 0.5f);
    test.RunFrame();
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    auto t = FloatTo(10.f, 1.f).SetDelay(0.5f);
    test.RunFrame();
    value = 6.f;  // changed during the delay: the tween starts from here
    test.RunFrame();
    EXPECT_EQ(value, 6.f);
    // The delay of 0.5 s ends exactly with the second frame, leaving no time for the tween itself.
    EXPECT_EQ(t.Elapsed(), 0.f);
    test.RunFrame();
    // A quarter of the way from 6 to 10. A start value read at creation would give 2.5.
    EXPECT_FLOAT_EQ(value, 7.f);
    test.RunFrames(3);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayOverflowCarriesIntoTheTween) {
    FloatTo(1.f, 1.f).SetDelay(0.125f);
    test.RunFrame();
    // The frame's 0.25 s uses up the 0.125 s delay and the other 0.125 s goes into the tween, so a
    // delay does not round up to whole frames.
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, EaseShapesTheProgressAndDefaultIsOutQuad) {
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
    float eased = 0;
    // No SetEase here, so the default applies: OutQuad half way is 0.75, while InQuad on the other
    // tween gives 0.25.
    Tween::To([&] { return eased; }, [&](float v) { eased = v; }, 100.f, 1.f);
    FloatTo(100.f, 1.f).SetEase(Ease::InQuad);
    test.RunFrames(2);
    EXPECT_FLOAT_EQ(eased, 75.f);
    EXPECT_FLOAT_EQ(value, 25.f);
}

TEST_F(TweenTest, IntTweenRoundsHalvesAwayFromZero) {
    struct Case {
        int from;
        int to;
        float duration;  // one frame of 0.25 s is run
        int expected;
    };
    // The negative rows tell rounding away from zero from rounding up: -2.5 must become -3, not
    // -2. The row from 0 to 3 and the one from -1 to -2 do the same for halves that are not
    // reached from a multiple of ten.
    const Case cases[] = {
        {0, 10, 1.f, 3},     // 2.5
        {0, -10, 1.f, -3},   // -2.5
        {0, 10, 0.5f, 5},    // 5
        {0, 3, 0.5f, 2},     // 1.5
        {5, 8, 1.f, 6},      // 5.75
        {1, 2, 1.f, 1},      // 1.25
        {-1, -2, 0.5f, -2},  // -1.5
    };
    for (const auto& c : cases) {
        int v = c.from;
        auto t = Tween::To([&] { return v; }, [&](int x) { v = x; }, c.to, c.duration).SetEase(Ease::Linear);
        test.RunFrame();
        EXPECT_EQ(v, c.expected) << c.from << " -> " << c.to << " over " << c.duration;
        // The tween holds v by reference, and the longer ones are still running; it has to stop
        // before v goes out of scope at the end of this pass.
        t.Kill();
    }
}

TEST_F(TweenTest, CountingUpVisitsEachIntegerStep) {
    test.FrameDelta(0.125f);
    int v = 5;
    std::vector<int> shown;
    Tween::FromTo(5, 8, 1.f, [&](int x) {
        v = x;
        // Stores a number just when it changes. The eight frames give 5.375, 5.75, 6.125, 6.5,
        // 6.875, 7.25, 7.625 and 8, which round to 5, 6, 6, 7, 7, 7, 8, 8.
        if (shown.empty() || shown.back() != x) shown.push_back(x);
    }).SetEase(Ease::Linear);
    test.RunFrames(8);
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(v, 8);
}

TEST_F(TweenTest, VectorColourAndRotationTweensBlendPerComponent) {
    Vector3 position;
    Color colour(0, 0, 0, 0);
    Quaternion rotation = Quaternion::Identity();
    Tween::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(2, 4, -8), 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0.5f, 0, 1), 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 90, 0), 1.f)
        .SetEase(Ease::Linear);
    test.RunFrames(2);
    EXPECT_TRUE(Vector3::Equals(position, Vector3(1, 2, -4)));
    EXPECT_TRUE(Color::Equals(colour, Color(0.5f, 0.25f, 0, 0.5f)));
    // The angle is read back from a quaternion, so it needs a tolerance; half of the 90 degree
    // turn is 45.
    EXPECT_NEAR(rotation.EulerAngles().y, 45.f, 1e-3f);
}

TEST_F(TweenTest, EulerRotationTakesTheShortWayUnlessAskedNot) {
    auto* o = SceneObject::Create("Spinner");
    Transform& t = o->GetTransform();
    t.EulerAngles(Vector3(0, 350, 0));
    Tween::Rotate(t, Vector3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    // Half of the short way adds 10 degrees to 350, which reads as 0. The long way back from 350
    // to 10 would pass 180 instead.
    test.RunFrames(2);
    EXPECT_NEAR(t.EulerAngles().y, 0.f, 1e-3f);  // 350 -> 370

    Quaternion q = Quaternion::Euler(0, 0, 0);
    // FastBeyond360 follows the angles as given, so half way to 270 is 135. The short way would
    // turn by -90 and read as 315 here.
    Tween::ToEuler([&] { return q; }, [&](Quaternion v) { q = v; }, Vector3(0, 0, 270), 1.f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    test.RunFrames(2);
    EXPECT_NEAR(q.EulerAngles().z, 135.f, 1e-3f);
}

TEST_F(TweenTest, TransformShortcutsMoveRotateAndScale) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->GetTransform().Position(Vector3(10, 0, 0));
    Transform& t = child->GetTransform();
    // Move works in world space: with the parent at x = 10, the target 12 ends as a local x of 2.
    Tween::Move(t, Vector3(12, 0, 0), 1.f).SetEase(Ease::Linear);
    Tween::Scale(t, 3.f, 1.f).SetEase(Ease::Linear);
    test.RunFrames(4);
    EXPECT_TRUE(Vector3::Equals(t.Position(), Vector3(12, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(t.LocalPosition(), Vector3(2, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(t.LocalScale(), Vector3(3, 3, 3)));
    // The local variants ignore the parent's offset, so the target is what LocalPosition returns
    // at the end.
    Tween::LocalMove(t, Vector3(0, 1, 0), 0.5f);
    Tween::LocalRotate(t, Quaternion::Euler(90, 0, 0), 0.5f);
    test.RunFrames(2);
    EXPECT_TRUE(Vector3::Equals(t.LocalPosition(), Vector3(0, 1, 0)));
    EXPECT_TRUE(t.LocalRotation() == Quaternion::Euler(90, 0, 0));
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndlessLoopsNeverComplete) {
    FloatTo(1.f, 1.f).SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        test.RunFrame();
        seen.push_back(value);
    }
    // The way back is a loop of its own with the full duration, so two loops take eight frames.
    // Completion is counted once for the tween and not per loop.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}));
    EXPECT_EQ(completes, 1);

    float r = 0;
    auto restart = Tween::To([&] { return r; }, [&](float v) { r = v; }, 1.f, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Restart);
    test.RunFrames(3);
    // 0.75 s is one whole loop of 0.5 s plus half of the next, which began again at 0.
    EXPECT_EQ(r, 0.5f);
    test.RunFrames(40);
    EXPECT_TRUE(restart.IsActive());
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    auto a = FloatTo(1.f, 1.f);
    test.RunFrame();
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    test.RunFrames(4);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(completes, 0);

    // This tween starts from 0.25, where the killed one left the value; completing it writes the
    // end value at once, without waiting for a frame.
    auto b = FloatTo(2.f, 1.f);
    test.RunFrame();
    b.Kill(true);
    EXPECT_EQ(value, 2.f);
    EXPECT_EQ(completes, 1);
    // The handle is spent by now, so neither a second completing kill nor Complete may fire the
    // callback again.
    b.Kill(true);
    b.Complete();
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    auto t = FloatTo(1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    test.RunFrames(5);  // in the second, backward loop
    t.Complete();
    // The second loop of a yoyo runs from 1 back to 0, so its end is the tween's start value and
    // not the target of 1.
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    // Lasts exactly one frame, so its place is free again when the next tween is made.
    auto old = FloatTo(1.f, 0.25f);
    test.RunFrame();
    EXPECT_FALSE(old.IsActive());
    float other = 0;
    auto fresh = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    old.Kill();
    old.Pause();
    old.SetEase(Ease::InBounce);
    EXPECT_TRUE(fresh.IsActive());
    test.RunFrame();
    // Had the stale Pause or SetEase reached the new tween, its first linear quarter would not be
    // 0.25.
    EXPECT_EQ(other, 0.25f);
    EXPECT_FALSE(TweenHandle().IsActive());
    // A default-made handle refers to no tween, and calls on it do nothing.
    TweenHandle().Kill(true);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    auto t = FloatTo(1.f, 1.f);
    test.RunFrame();
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    test.RunFrames(3);
    EXPECT_EQ(value, 0.25f);
    t.Play();
    // Paused time is not made up for: the tween goes on from 0.25 and reaches 0.5, however many
    // frames passed meanwhile.
    test.RunFrame();
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    TweenHandle second;
    TweenHandle first;
    TweenHandle killer;
    // A tween counts as over before its completion callback runs. That lets the callback start
    // another tween, and makes killing itself with completion a no-op instead of a recursion.
    first = FloatTo(1.f, 0.25f).OnComplete([&] {
        EXPECT_FALSE(first.IsActive());
        second = FloatTo(0.f, 0.5f);
        first.Kill(true);
    });
    // Kills itself from its own update callback, while the manager is still in the middle of
    // updating it. The handles are declared first so that the lambdas can capture them by
    // reference.
    killer = FloatTo(5.f, 1.f).SetUpdate(UpdatePhase::Late).OnUpdate([&] { killer.Kill(); });
    test.RunFrame();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(killer.IsActive());
    // The tween started inside the callback needs two frames of 0.25 s to bring the value to 0.
    test.RunFrames(2);
    EXPECT_EQ(value, 0.f);
}

/// Holds the value a tween writes into, so that writes after destruction are caught by the sanitizer.
class Holder : public Behaviour {
public:
    float value = 0;
    int* writes = nullptr;
};

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndNeverWritesIntoIt) {
    auto* o = SceneObject::Create("Linked");
    auto* h = o->AddComponent<Holder>();
    int writes = 0;
    // The lambdas copy this bare pointer, which does not keep the component alive; the link to the
    // object is what has to stop the writes.
    Holder* raw = h;
    auto t = Tween::To([raw] { return raw->value; },
                       [raw, &writes](float v) {
                           raw->value = v;
                           ++writes;
                       },
                       1.f, 1.f)
                 .SetLink(*o)
                 .OnComplete([this] { ++completes; });
    o->SetActive(false);
    test.RunFrame();
    EXPECT_EQ(writes, 1);  // inactive objects keep their tweens running
    o->SetActive(true);
    Destroy(o);  // deferred: the object still exists this frame but takes no more writes
    // Checked before another frame runs: asking for destruction is enough to end the tween, even
    // though the object has not been freed.
    EXPECT_FALSE(t.IsActive());
    test.RunFrames(6);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ImmediatelyDestroyedLinkStopsTheTweenBeforeItsNextWrite) {
    auto* o = SceneObject::Create("Linked");
    auto* h = o->AddComponent<Holder>();
    Holder* raw = h;
    int writes = 0;
    Tween::To([raw] { return raw->value; },
              [raw, &writes](float v) {
                  raw->value = v;
                  ++writes;
              },
              1.f, 1.f)
        .SetLink(*h);
    test.RunFrame();
    DestroyImmediate(o);
    test.RunFrames(5);
    EXPECT_EQ(writes, 1);
}

TEST_F(TweenTest, TransformShortcutStopsWhenItsObjectIsDestroyed) {
    auto* o = SceneObject::Create("Mover");
    // No SetLink here: the shortcut itself ties the tween to the transform's object.
    auto t = Tween::Move(o->GetTransform(), Vector3(1, 0, 0), 1.f);
    test.RunFrame();
    DestroyImmediate(o);
    EXPECT_FALSE(t.IsActive());
    test.RunFrames(5);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByObjectStopsItsLinkedAndTargetingTweensOnly) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto linked = FloatTo(1.f, 1.f).SetLink(*a);
    auto moving = Tween::Move(a->GetTransform(), Vector3(1, 1, 1), 1.f);
    auto other = Tween::Move(b->GetTransform(), Vector3(1, 1, 1), 1.f);
    // Killing by object finds the linked tween but not the move, which is tied to the transform
    // and is still there for the next call to count.
    EXPECT_EQ(Tween::Kill(*a), 1);
    EXPECT_EQ(Tween::Kill(a->GetTransform(), true), 1);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(moving.IsActive());
    // Passing true completes the move, so the position jumps to its target.
    EXPECT_TRUE(Vector3::Equals(a->GetTransform().Position(), Vector3(1, 1, 1)));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(completes, 0);
    // The move on b is the one tween left, which shows that the calls above did not touch it.
    EXPECT_EQ(Tween::KillAll(), 1);
}

TEST_F(TweenTest, BadInputIsReportedAndHarmless) {
    // An empty getter leaves nothing to read a start from, so the handle that comes back is
    // inactive from the outset.
    auto t = Tween::To(
        std::function<float()>(), [](float) {}, 1.f, 1.f);
    EXPECT_FALSE(t.IsActive());
    // A negative duration behaves like none: the tween writes its end value in the first frame and
    // is over.
    auto negative = FloatTo(3.f, -1.f);
    test.RunFrame();
    EXPECT_EQ(value, 3.f);
    EXPECT_FALSE(negative.IsActive());
    EXPECT_GE(test.Logs().Entries().size(), 2u);
}

}  // namespace
