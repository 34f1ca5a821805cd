/*
 * Checks an AudioSource's playback state and position against the engine's clock instead of a
 * sound device. The fixture selects the silent output and gives the source a 0.5 s clip, and the
 * engine steps 0.1 s a frame, so positions follow from the number of frames run. Other tests cover
 * volume through mixer groups, range limits, and what happens when the clip or the source goes
 * away.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

using audiotest::Sine;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // Set before a source exists, so the tests need no audio device.
        AudioSystem::Configure(AudioOutput::Silent);
        clip = Sine("beep", 0.5f);
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->Clip(clip.get());
    }

    testing::TestEngine engine{0.1f};
    // The source is given only a raw pointer to this clip, so the fixture decides when the clip
    // dies.
    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOnTheEngineClockThenStops) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(3);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
    engine.RunFrames(1);
    // After four frames the position is 0.4 s of 0.5 s. The fifth reaches the end, which stops the
    // source and rewinds it to 0.
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.f);
    // The silent output keeps time but reports that nothing can be heard.
    EXPECT_FALSE(AudioSystem::Current().Audible());
}

TEST_F(AudioSourceTest, PitchScalesTheRateAndALoopWrapsAround) {
    source->Pitch(2.f);
    source->Loop(true);
    source->Play();
    engine.RunFrames(3);  // 0.6 s of clip into a 0.5 s loop
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 1e-5f);
    // A pitch of 0 stops the position from advancing, so two more frames leave it at 0.1 s.
    source->Pitch(0.f);
    engine.RunFrames(2);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    source->Play();
    engine.RunFrames(2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Frames that run while the source is paused are not made up for afterwards: it goes on from
    // 0.2 s to 0.3 s.
    engine.RunFrames(5);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-5f);
    source->UnPause();
    engine.RunFrames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
    source->UnPause();  // not paused: nothing changes
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayStartsOverOrFromAPositionSetWhileStopped) {
    source->Play();
    engine.RunFrames(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.f);

    // Stop has rewound the source, but a position set after it is where the next Play begins. That
    // applies only while stopped; from playing or paused, Play goes back to 0.
    source->Time(0.35f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.35f, 1e-6f);
    engine.RunFrames(1);
    source->Play();  // while playing: from the start
    EXPECT_EQ(source->Time(), 0.f);
    source->Pause();
    source->Play();  // while paused: from the start too
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.f);
}

TEST_F(AudioSourceTest, SeekingWhilePlayingMovesThePosition) {
    source->Play();
    engine.RunFrames(1);
    source->Time(0.2f);
    engine.RunFrames(1);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
    source->Time(0.45f);
    // The seek leaves 0.05 s of the clip, less than one frame, so this frame ends it.
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PositionOutsideTheClipIsClampedWithAnError) {
    source->Time(2.f);
    // 2 s is beyond the 0.5 s clip, so the position becomes the clip's length; a negative one
    // becomes 0. Each of the two calls logs an error.
    EXPECT_FLOAT_EQ(source->Time(), clip->Length());
    source->Time(-1.f);
    EXPECT_EQ(source->Time(), 0.f);
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
    source->Play();
    auto other = Sine("other", 1.f);
    // Changing the clip stops playback even though the new one is longer, and it does not start by
    // itself.
    source->Clip(other.get());
    EXPECT_FALSE(source->IsPlaying());
    source->Clip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedClipStopsTheSource) {
    source->Play();
    // The clip is destroyed while in use. After the next frame the source has stopped and returns
    // null in place of the old pointer.
    clip.reset();
    engine.RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    // Created detached so that the clip and loop flag are in place before activation, which is
    // when play-on-awake takes effect. The flag is not set here, so it is on by default.
    auto* object = SceneObject::CreateDetached("Music");
    auto* music = object->AddComponent<AudioSource>();
    music->Clip(clip.get());
    music->Loop(true);
    object->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
    engine.RunFrames(2);
    object->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->Time(), 0.f);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceIsRefusedWithAWarning) {
    source->Enabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // The warning names the scene object, so the refused source can be found.
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "Speaker"));
}

TEST_F(AudioSourceTest, MixerGroupsAndMuteShapeTheHeardVolume) {
    AudioMixerGroup master("Master", 0.5f);
    AudioMixerGroup se("SE", 0.8f, &master);
    source->Volume(0.5f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
    source->OutputAudioMixerGroup(&se);
    // Source, group and parent volumes multiply: 0.5 * 0.8 * 0.5 = 0.2. Muting then gives 0
    // whatever the volumes are.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.2f);
    source->Mute(true);
    EXPECT_EQ(source->EffectiveVolume(), 0.f);
    EXPECT_TRUE(source->Mute());

    master.Parent(&se);  // would loop
    // The refused parent leaves master as a root, since walking up a loop of groups to find the
    // volume would never end.
    EXPECT_EQ(master.Parent(), nullptr);
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreKeptInRange) {
    source->Volume(1.5f);
    EXPECT_EQ(source->Volume(), 1.f);
    source->Volume(-1.f);
    EXPECT_EQ(source->Volume(), 0.f);
    source->Pitch(5.f);
    // Out-of-range values are clamped, not rejected: volume to 0 through 1, and pitch to at most
    // 3.
    EXPECT_EQ(source->Pitch(), 3.f);
}

TEST_F(AudioSourceTest, IsRegisteredForContentWithItsFields) {
    const TypeInfo* type = TypeRegistry::Instance().Find("Engine.AudioSource");
    ASSERT_NE(type, nullptr);
    // Content files refer to fields by these exact names, so renaming one breaks the assets that
    // use it.
    for (const char* field :
         {"_clip", "_volume", "_pitch", "_mute", "_loop", "_playOnAwake", "_outputAudioMixerGroup"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    EXPECT_NE(TypeRegistry::Instance().Find("Engine.AudioMixerGroup"), nullptr);
    EXPECT_STREQ(source->TypeName(), "Engine.AudioSource");
}

}  // namespace
}  // namespace engine
