/*
 * Checks how AudioClip decodes WAV data from a file and from memory, and how it refuses bad input.
 * The valid sound is built byte by byte here, so expected samples can be worked out by hand.
 * Failing cases return null or false and log one error each, which the tests count through a
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AudioTestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

namespace engine {
namespace {

// Opened in binary so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// A 16-bit PCM WAV file, written by hand so that the decoder is checked against an independent writer.
std::string Wav16(const std::vector<int16_t>& samples, int channels, int rate) {
    // WAV numbers are little-endian, so the low byte goes first: 22050, or 0x5622, is written as
    // 22 56.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // sample bytes. Six samples give 36 + 12 = 48.
    std::string out = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(uint16_t(channels)) +
                      u32(uint32_t(rate)) + u32(uint32_t(rate * channels * 2)) + u16(uint16_t(channels * 2)) + u16(16) +
                      "data" + u32(bytes);
    for (int16_t s : samples) out += u16(static_cast<uint16_t>(s));
    return out;
}

TEST(AudioClipTest, DecodesAWavFileWithItsFormatAndName) {
    const testing::TempDir dir("audio-clip");
    std::string path = dir.File("step.wav");
    // Six values in two channels make three sample frames, and 16384 / 32768 decodes to 0.5. The
    // temporary stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(path, std::ios::binary) << Wav16({0, 16384, -16384, 32767, 0, 0}, 2, 22050);
    auto clip = AudioClip::LoadFromFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "step");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_FLOAT_EQ(clip->Length(), 3.f / 22050.f);
    EXPECT_FLOAT_EQ(clip->Data()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Data()[2], -0.5f);

    auto fromMemory = AudioClip::LoadFromMemory(ReadBytes(path), "Sounds/step");
    ASSERT_NE(fromMemory, nullptr);
    // A clip from memory keeps the given name whole, while one from a file loses its folder and
    // extension.
    EXPECT_EQ(fromMemory->Name(), "Sounds/step");
    EXPECT_EQ(fromMemory->Data(), clip->Data());
}

TEST(AudioClipTest, BadFilesGiveNullAndAnErrorNamingThem) {
    LogCapture logs;
    // These errors are expected, so they are kept off the console; the capture still receives
    // them.
    Log::SetStderrEnabled(false);
    const testing::TempDir dir("audio-clip");
    std::string garbage = dir.File("noise.ogg");
    std::ofstream(garbage, std::ios::binary) << "this is not a sound";
    EXPECT_EQ(AudioClip::LoadFromFile(garbage), nullptr);
    EXPECT_EQ(AudioClip::LoadFromFile(dir.File("missing.wav")), nullptr);
    EXPECT_EQ(AudioClip::LoadFromMemory("RIFF", "x", "Sounds/x"), nullptr);
    // The header is well formed but there are no samples, which also counts as a failure.
    EXPECT_EQ(AudioClip::LoadFromMemory(Wav16({}, 1, 44100), "empty"), nullptr);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "noise.ogg"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "missing.wav"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sounds/x"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 4);
}

TEST(AudioClipTest, CreateAndSetDataCheckTheirSizes) {
    LogCapture logs;
    Log::SetStderrEnabled(false);
    EXPECT_EQ(AudioClip::Create("bad", 0, 1, 44100), nullptr);
    auto clip = AudioClip::Create("c", 4, 2, 8000);
    ASSERT_NE(clip, nullptr);
    auto version = clip->DataVersion();
    // The clip holds 4 * 2 = 8 floats and the offset counts floats: 6 + 2 just fits, while 7 + 2
    // would run past the end.
    EXPECT_TRUE(clip->SetData({0.1f, 0.2f}, 6));
    EXPECT_FALSE(clip->SetData({0.1f, 0.2f}, 7));
    EXPECT_FALSE(clip->SetData({0.1f}, -1));
    Log::SetStderrEnabled(true);
    // Only the write that succeeded raises the version; refused ones leave it alone.
    EXPECT_EQ(clip->DataVersion(), version + 1);
    EXPECT_FLOAT_EQ(clip->Data()[7], 0.2f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine
