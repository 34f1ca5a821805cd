/*
 * Pins how a component is bound to a timeline output that is looked up by name. The fixture's
 * timeline has two tracks called "Voice" with "Hero" between them, and the tests read the bindings
 * back per track. The first match wins, case counts, and a name without a match throws.
 */
#include "foundation/Extensions/SequenceDirectorExtensions.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Has no behaviour of its own; it is just something to bind.
class Speaker : public Behaviour {};

class SequenceDirectorExtensionsTest : public ::testing::Test {
protected:
    SequenceDirectorExtensionsTest() {
        first = &timeline.AddTrack("Voice");
        timeline.AddTrack("Hero");
        second = &timeline.AddTrack("Voice");
        director = SceneObject::Create("Director")->AddComponent<PlayableDirector>();
        director->PlayableAsset(&timeline);
    }

    // Comes first because the initialiser of speaker creates a scene object, and members are
    // initialised in this order.
    engine::testing::TestEngine test;
    TimelineAsset timeline;
    TrackAsset* first = nullptr;
    TrackAsset* second = nullptr;
    PlayableDirector* director = nullptr;
    Speaker* speaker = SceneObject::Create("Hero")->AddComponent<Speaker>();
};

TEST_F(SequenceDirectorExtensionsTest, BindTakesTheFirstOutputOfTheName) {
    SequenceDirectorExtensions::Bind(*director, "Voice", *speaker);
    EXPECT_EQ(director->GetGenericBinding(first), speaker);
    EXPECT_EQ(director->GetGenericBinding(second), nullptr);
}

TEST_F(SequenceDirectorExtensionsTest, BindNameUsesTheComponentsObjectName) {
    SequenceDirectorExtensions::BindName(*director, *speaker);
    // Track 1 is "Hero", the name of the object that carries the speaker.
    EXPECT_EQ(director->GetGenericBinding(timeline.Tracks()[1].get()), speaker);
}

TEST_F(SequenceDirectorExtensionsTest, AnUnknownNameOrNoTimelineBindsNothing) {
    EXPECT_THROW(SequenceDirectorExtensions::Bind(*director, "voice", *speaker), std::invalid_argument);
    // The failed call must not leave a binding behind on any track.
    for (const auto& track : timeline.Tracks()) EXPECT_EQ(director->GetGenericBinding(track.get()), nullptr);

    // This director has no timeline, which is reported in the same way as an unknown name.
    auto* empty = SceneObject::Create("Empty")->AddComponent<PlayableDirector>();
    EXPECT_THROW(SequenceDirectorExtensions::Bind(*empty, "Voice", *speaker), std::invalid_argument);
}

}  // namespace
