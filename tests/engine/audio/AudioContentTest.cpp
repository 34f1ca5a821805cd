/*
 * Loads audio clips and mixer groups through the content system by address. The fixture writes
 * sound files, asset files and a catalog into a temporary folder and then mounts it, so a load
 * goes from address to catalog entry to decoder or data asset. One sound is deliberately not
 * audio, to check how a failed load is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A content folder with a clip, a broken clip and two mixer groups.
class AudioContentTest : public ::testing::Test {
protected:
    AudioContentTest() {
        AudioSystem::Configure(AudioOutput::Silent);
        fs::create_directories(dir / "Sounds");
        // The loaded clip takes its name from the content, not from this one, as the first test
        // checks.
        auto clip = audiotest::Sine("unused", 0.1f);
        std::ofstream(dir / "Sounds/tap.wav", std::ios::binary) << WavOf(*clip);
        std::ofstream(dir / "Sounds/broken.ogg") << "not audio";
        std::ofstream(dir / "Master.asset") << R"({"type": "Engine.AudioMixerGroup", "fields": {"_volume": 0.5}})";
        // The parent is referred to by its catalog address, not by its file name.
        std::ofstream(dir / "SE.asset")
            << R"({"type": "Engine.AudioMixerGroup", "fields": {"_volume": 0.8, "_parent": {"asset": "Mixer/Master"}}})";
        std::ofstream(dir / "catalog.json") << R"({"assets": [
            {"address": "Sounds/SE/tap", "file": "Sounds/tap.wav", "kind": "audioClip"},
            {"address": "Sounds/SE/broken", "file": "Sounds/broken.ogg", "kind": "audioClip"},
            {"address": "Mixer/Master", "file": "Master.asset", "kind": "dataAsset"},
            {"address": "Mixer/SE", "file": "SE.asset", "kind": "dataAsset"}
        ]})";
        // Mounting comes last, once the catalog and the files it lists have been written and
        // closed.
        auto errors = Content::Mount(dir.string());
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // The header is fixed at one channel and 44100 Hz, with 88200 bytes per second, so the clip
    // passed in has to match that.
    static std::string WavOf(const AudioClip& clip) {
        auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
        uint32_t bytes = static_cast<uint32_t>(clip.Data().size() * 2);
        std::string out = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(44100) + u32(88200) +
                          u16(2) + u16(16) + "data" + u32(bytes);
        // Scaling by 32767 keeps a sample of 1.0 within int16_t, whose largest value that is.
        for (float s : clip.Data()) out += u16(static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
        return out;
    }

    testing::TestEngine engine;
    testing::TempDir temp{"audio-content"};
    // Initialised from temp, so it has to be declared after it.
    const fs::path dir{temp.Dir()};
};

TEST_F(AudioContentTest, ClipsAndMixerGroupsLoadByAddress) {
    AssetHandle clip = Content::Load("Sounds/SE/tap");
    AssetHandle group = Content::Load("Mixer/SE");
    auto* tap = dynamic_cast<AudioClip*>(clip.WaitForCompletion());
    auto* se = dynamic_cast<AudioMixerGroup*>(group.WaitForCompletion());
    ASSERT_NE(tap, nullptr) << clip.Error();
    ASSERT_NE(se, nullptr) << group.Error();
    EXPECT_EQ(tap->Name(), "tap");
    EXPECT_EQ(tap->Frequency(), 44100);
    EXPECT_NEAR(tap->Length(), 0.1f, 1e-4f);
    // The volume multiplies through the parent: 0.8 * 0.5 = 0.4. This shows that loading SE also
    // resolved its reference to Master.
    EXPECT_FLOAT_EQ(se->EffectiveVolume(), 0.4f);
}

TEST_F(AudioContentTest, AClipThatCannotBeDecodedFailsItsLoadNamingTheFile) {
    AssetHandle clip = Content::Load("Sounds/SE/broken");
    // A failed load still completes: waiting returns null, and the handle then carries the status
    // and an error with the file name, which the address does not show.
    EXPECT_EQ(clip.WaitForCompletion(), nullptr);
    EXPECT_EQ(clip.Status(), LoadStatus::Failed);
    EXPECT_NE(clip.Error().find("broken.ogg"), std::string::npos) << clip.Error();
}

}  // namespace
}  // namespace engine
