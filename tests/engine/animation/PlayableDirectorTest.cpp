/*
 * Runs a PlayableDirector over a small timeline and checks in which order its clips are started,
 * paused and stopped. The timeline comes from JSON whose clips name a registered test type; the
 * clip asset creates a behaviour that writes its callbacks to the shared journal. Frames have a
 * fixed step of 0.05 s, so clip edges fall on known frames. A separate table of malformed
 * timelines checks the error messages.
 */
#include "engine/animation/PlayableDirector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "tests/engine/animation/AnimationTestTypes.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CueBehaviour : public TimelineClipBehaviour {
public:
    explicit CueBehaviour(std::string cue) : cue_(std::move(cue)) {}
    void OnGraphStart(const TimelineClipContext&) override { Journal().push_back("graph:" + cue_); }
    void OnClipStart(const TimelineClipContext& c) override {
        // Journals the director's time in rounded hundredths, so 0.1 s is written as 10. Adding
        // 0.5 before the cast keeps a time that has drifted just below 0.1 from being cut to 9.
        Journal().push_back("start:" + cue_ + "@" + std::to_string(static_cast<int>(c.director.Time() * 100 + 0.5)) +
                            (c.binding ? " bound to " + c.binding->Name() : ""));
    }
    void OnClipPause(const TimelineClipContext&) override { Journal().push_back("pause:" + cue_); }
    void OnGraphStop(const TimelineClipContext&) override { Journal().push_back("stop:" + cue_); }

private:
    std::string cue_;
};

class CueClip : public TimelineClipAsset {
    ENGINE_TYPE_NAME("Tests.CueClip")

public:
    std::string cue;
    // Every call makes a new behaviour with its own copy of the cue, and the caller owns it.
    std::unique_ptr<TimelineClipBehaviour> CreateClipBehaviour(PlayableDirector&, SceneObject&) override {
        return std::make_unique<CueBehaviour>(cue);
    }
};

// The timeline JSON names its clip type and fields as text, so this registration has to exist
// before FromJson runs.
const bool kRegistered = TypeBuilder<CueClip, TimelineClipAsset>("Tests.CueClip").Field("cue", &CueClip::cue).Done();

// The muted track holds the longest clip on purpose: if muting were ignored, the duration would be
// 1 and extra entries would reach the journal.
constexpr const char* kTimeline = R"({
  "tracks": [
    {"name": "Sound", "clips": [{"start": 0.1, "duration": 0.2, "type": "Tests.CueClip", "fields": {"cue": "a"}},
                                {"start": 0.5, "duration": 0.25, "type": "Tests.CueClip", "fields": {"cue": "b"}}]},
    {"name": "Lights", "muted": true, "clips": [{"start": 0, "duration": 1, "type": "Tests.CueClip"}]}
  ]
})";

class PlayableDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        auto r = TimelineAsset::FromJson(kTimeline, "cues.timeline.json");
        ASSERT_TRUE(r) << r.error;
        timeline = std::move(r.asset);
        director = SceneObject::Create("Stage")->AddComponent<PlayableDirector>();
        // The director gets a raw pointer; the fixture owns the timeline and must keep it while
        // the director plays.
        director->PlayableAsset(timeline.get());
    }

    TestEngine engine{0.05f};
    std::unique_ptr<TimelineAsset> timeline;
    PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, ClipsStartAndPauseAsTheTimePassesThem) {
    auto outputs = timeline->Outputs();
    // A muted track is still listed among the outputs, though it adds nothing to the duration:
    // 0.75 is the end of clip b, 0.5 + 0.25.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].streamName, "Sound");
    EXPECT_DOUBLE_EQ(director->Duration(), 0.75);
    auto* speaker = SceneObject::Create("Speaker");
    // The binding is keyed by the track's source object and must be set before Play here, because
    // the start callbacks journal the bound object's name.
    director->SetGenericBinding(outputs[0].sourceObject, speaker);

    director->Play();
    // Twenty frames cover 1 s, enough to run past the end at 0.75 s. The graph callbacks for both
    // clips come before the first start, and the stops come after the last pause.
    engine.RunFrames(20);
    EXPECT_THAT(Journal(), ElementsAre("graph:a", "graph:b", "start:a@10 bound to Speaker", "pause:a",
                                       "start:b@50 bound to Speaker", "pause:b", "stop:a", "stop:b"));
    EXPECT_EQ(director->State(), PlayState::Paused);  // no wrap: it stops at the end
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);
}

TEST_F(PlayableDirectorTest, StopInsideAClipPausesItAndLoopStartsItAgain) {
    director->ExtrapolationMode(DirectorWrapMode::Loop);
    director->Play();
    engine.RunFrames(19);  // 0.9 s: looped once, 0.15 into the second pass
    // One pause of b means exactly one full pass; the last entry then shows that clip a has
    // started again in the second.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "pause:b"), 1);
    EXPECT_THAT(Journal().back(), HasSubstr("start:a"));
    director->Stop();
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"pause:a", "stop:a", "stop:b"}));
    // Stopping inside clip a must pause it before the graph stops, so its pause is followed by
    // just the two stop entries.
    EXPECT_EQ(Journal()[Journal().size() - 3], "pause:a");
}

TEST_F(PlayableDirectorTest, PausedDirectorHoldsItsTime) {
    director->Play();
    engine.RunFrames(3);
    director->Pause();
    double t = director->Time();
    engine.RunFrames(5);
    EXPECT_DOUBLE_EQ(director->Time(), t);
    director->Resume();
    engine.RunFrame();
    // The five paused frames are not caught up on: one frame after Resume adds a single step of
    // 0.05 s.
    EXPECT_NEAR(director->Time(), t + 0.05, 1e-9);
}

TEST(TimelineContentTest, BadTimelinesAreRejected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each entry breaks one rule: a missing track name, an unregistered type, a registered type
    // that is no clip asset, a zero duration, and a field the type does not have.
    const Case cases[] = {
        {R"({"tracks": [{"clips": []}]})", "tracks[0]: needs a name"},
        {R"({"tracks": [{"name": "T", "clips": [{"type": "Tests.Nope", "duration": 1}]}]})", "unknown type"},
        {R"({"tracks": [{"name": "T", "clips": [{"type": "Tests.StepReceiver", "duration": 1}]}]})",
         "not a timeline clip asset"},
        {R"({"tracks": [{"name": "T", "clips": [{"type": "Tests.CueClip", "duration": 0}]}]})", "duration"},
        {R"({"tracks": [{"name": "T", "clips": [{"type": "Tests.CueClip", "duration": 1, "fields": {"q": 1}}]}]})",
         "unknown field \"q\""},
    };
    for (const auto& c : cases) {
        auto r = TimelineAsset::FromJson(c.text, "bad.timeline.json");
        EXPECT_FALSE(r) << c.text;
        // The message has to name the source as well as the cause, since the text itself carries
        // no file name.
        EXPECT_THAT(r.error, HasSubstr("bad.timeline.json")) << c.text;
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.text;
    }
}

}  // namespace
}  // namespace engine::testing
