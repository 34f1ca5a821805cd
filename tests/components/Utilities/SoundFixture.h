/*
 * Gives sound and vibration tests a real content catalog to play from. Setup writes silent clips
 * and a catalog into a temporary folder, mounts it, and then creates the managers. Tests trigger
 * something and read back the names of playing clips and the number of vibrations.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

namespace receivers_test {

/// A headless engine with a sound manager over clips "Se/A.wav", "Se/B.wav", "Se/C.wav", "Voice/V1.wav" and
/// "Voice/V2.wav" (four seconds each, so plays stay listed), a vibration manager and a fresh data folder.
class SoundFixture : public ::testing::Test {
protected:
    // The order matters: the folders must exist before Write opens files in them, and the clips
    // and catalog must be on disk before the mount. The managers are created last, when the
    // content can be found.
    void SetUp() override {
        engine::AudioSystem::Configure(engine::AudioOutput::Silent);
        std::filesystem::create_directories(dir / "content");
        std::filesystem::create_directories(dir / "data");
        std::string catalog = R"({"assets": [)";
        const std::vector<std::string> clips = {"Se/A", "Se/B", "Se/C", "Voice/V1", "Voice/V2"};
        for (size_t i = 0; i < clips.size(); ++i) {
            const std::string file = std::to_string(i) + ".wav";
            // Entries after the first are preceded by a comma. Clip 0 becomes address "Se/A.wav"
            // stored in file "0.wav".
            catalog += std::string(i ? "," : "") + R"({"address": ")" + clips[i] + R"(.wav", "file": ")" + file +
                       R"(", "kind": "audioClip"})";
            // 4000 samples at 1000 per second make four seconds.
            Write(file, Wav(4000));
        }
        Write("catalog.json", catalog + "]}");
        engine::PersistentData::SetOverride((dir / "data").string());
        auto errors = engine::Content::Mount((dir / "content").string());
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        sound = managers->AddComponent<SoundManager>();
        vibration = managers->AddComponent<VibrationManager>();
        // The vibration log belongs to the host and not to this fixture, so it is emptied to let
        // counts start at zero.
        engine::DesktopHost::Current().ClearVibrations();
    }

    /// Names of the playing clips, oldest first.
    static std::vector<std::string> Names(const std::vector<SoundManager::PlayingAudio>& list) {
        std::vector<std::string> names;
        for (const auto& p : list) names.push_back(p.Name());
        return names;
    }
    std::vector<std::string> Effects() const { return Names(sound->SeSources()); }
    std::vector<std::string> Voices() const { return Names(sound->VoiceSources()); }
    size_t Vibrations() const { return engine::DesktopHost::Current().Vibrations().size(); }

    engine::testing::TestEngine test{0.05f};
    engine::testing::TempDir temp{"receivers"};
    // Initialised from temp, so it has to stay declared after it.
    const std::filesystem::path dir{temp.Dir()};
    SoundManager* sound = nullptr;
    VibrationManager* vibration = nullptr;

private:
    // Builds a mono 16-bit PCM file of silence. The RIFF size leaves out its own first 8 bytes:
    // 4000 samples are 8000 data bytes, so the field holds 8036 and the whole file is 8044 bytes.
    static std::string Wav(int samples, int frequency = 1000) {
        // Writes the low byte first, as WAV requires. The brace form builds the string from a list
        // of characters, so zero bytes are kept.
        auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
        const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
        return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(frequency) + u32(frequency * 2) +
               u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
    }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps newline translation from damaging the audio bytes. The stream is a
        // temporary, so the file is flushed and closed when the statement ends.
        std::ofstream(dir / "content" / name, std::ios::binary) << text;
    }
};

}  // namespace receivers_test
