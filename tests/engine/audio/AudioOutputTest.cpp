#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// OpenAL Soft reads its configuration once per process, so these tests hold only when they start the library;
// ctest runs every test in a process of its own.
#define REQUIRE_FRESH_OPENAL() \
    if (AudioSystem::OutputLibraryStarted()) GTEST_SKIP() << "OpenAL already started in this process"

/// Plays the clip through a source at `volume` into the wave file and returns the peak of what was written.
float MixedPeak(AudioClip& clip, float volume, const std::string& wav) {
    {
        testing::TestEngine engine;
        auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->Clip(&clip);
        source->Volume(volume);
        source->Play();
        EXPECT_TRUE(AudioSystem::Current().Audible()) << AudioSystem::Current().OutputName();
        std::this_thread::sleep_for(600ms);
    }  // the engine closes the device, which completes the file
    auto mixed = AudioClip::LoadFromFile(wav);
    return mixed ? audiotest::Peak(mixed->Data()) : -1.f;
}

TEST(AudioOutputTest, HalfVolumeWritesHalfThePeakToTheWaveOutput) {
    REQUIRE_FRESH_OPENAL();
    std::string wav = ::testing::TempDir() + "mix-" + std::to_string(::getpid()) + ".wav";
    {
        // The wave output is set through OpenAL's environment, for the process: the engines after this one mix
        // into the file too.
        testing::TestEngine configuring;
        ASSERT_TRUE(AudioSystem::Configure(AudioOutput::WaveFile, wav));
    }
    // The configuration is a file of its own, private, not under a name another user could plant first.
    const std::filesystem::path conf = std::getenv("ALSOFT_CONF");
    struct stat st {};
    ASSERT_EQ(::lstat(conf.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(conf.filename().string().find("engine-audio-" + std::to_string(::getpid())), std::string::npos);
    auto clip = audiotest::Sine("tone", 0.3f, 0.8f);

    float full = MixedPeak(*clip, 1.f, wav);
    EXPECT_FALSE(std::filesystem::exists(conf));  // read once OpenAL started, and removed with the engine
    float half = MixedPeak(*clip, 0.5f, wav);
    float none = MixedPeak(*clip, 0.f, wav);
    std::filesystem::remove(wav);

    EXPECT_GT(full, 0.3f);
    EXPECT_NEAR(half / full, 0.5f, 0.02f);
    EXPECT_LT(none, 0.001f);
}

TEST(AudioOutputTest, NullOutputMixesSilentlyWithTheSameState) {
    REQUIRE_FRESH_OPENAL();
    testing::TestEngine engine(0.1f);
    ASSERT_TRUE(AudioSystem::Configure(AudioOutput::Null));
    auto clip = audiotest::Sine("tone", 0.25f);
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->Clip(clip.get());
    source->Play();
    EXPECT_TRUE(AudioSystem::Current().Audible());
    engine.RunFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    source->UnPause();
    source->Time(0.05f);
    engine.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());

    // Once started, the library cannot be switched to another output.
    EXPECT_FALSE(AudioSystem::Configure(AudioOutput::WaveFile, "x.wav"));
}

}  // namespace
}  // namespace engine
