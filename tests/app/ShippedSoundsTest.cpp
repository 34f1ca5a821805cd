#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StartupHooks.h"
#include "engine/render/Camera.h"
#include "engine/testing/TempDir.h"
#include "framework/Managers/SoundManager.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSoundManager.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kShippedContent = APP_CONTENT;
const fs::path kRepo = kShippedContent / "..";

struct ClipCase {
    const char* address;
    float minSeconds;
    float maxSeconds;
};

// Every clip the shipped game front is wired to, and the pick-up blip kept for items.
const ClipCase kClips[] = {
    {"Sounds/ButtonClick.wav", 0.05f, 0.15f},
    {"Sounds/ResultSuccess.wav", 0.5f, 1.5f},
    {"Sounds/ResultFailure.wav", 0.5f, 1.5f},
    {"Sounds/ItemGet.wav", 0.1f, 0.5f},
};

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The program's engine on a manual clock of 60 frames a second.
struct Game {
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;

    // The program starts on a scene of its own before the first one loads.
    Game() { engine.Scenes().CreateScene("Boot"); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine.Frame(kFrame);
        }
        return condition();
    }
};

class ShippedSoundsTest : public ::testing::Test {
protected:
    ShippedSoundsTest() { fs::create_directories(dir / "data"); }

    /// The shipped settings and catalog, as the program mounts them.
    void Mount(Game& game) {
        ASSERT_TRUE(engine::Settings::Instance().Load((kShippedContent / "settings.json").string()).empty());
        engine::Settings::Instance().Apply(&game.engine);
        auto errors = engine::Content::Mount(kShippedContent.string());
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    engine::testing::TempDir temp{"sounds"};
    const fs::path dir{temp.Dir()};
};

// Short, mono, at a usual rate, loud enough to hear without clipping, and with no step at either end.
TEST_F(ShippedSoundsTest, EveryClipDecodesAsAShortCleanMonoSound) {
    Game game;
    Mount(game);
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.address);
        engine::AssetHandle handle = engine::Content::Load(c.address);
        auto* clip = dynamic_cast<engine::AudioClip*>(handle.WaitForCompletion());
        ASSERT_NE(clip, nullptr) << handle.Error();
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_TRUE(clip->Frequency() == 22050 || clip->Frequency() == 44100) << clip->Frequency();
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        const std::vector<float>& data = clip->Data();
        const float peak = Peak(data);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.95f);
        const size_t edge = static_cast<size_t>(clip->Frequency()) / 1000;
        EXPECT_LT(std::abs(data.front()), 0.01f) << "starts with a pop";
        EXPECT_LT(Peak(data, data.size() - edge), 0.02f) << "ends with a pop";
    }
}

TEST_F(ShippedSoundsTest, TheScriptWritesTheCommittedFilesByteForByte) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path out = dir / "made";
    const std::string command = "python3 " + (kRepo / "scripts" / "make-sounds").string() + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    size_t made = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        ++made;
        const fs::path committed = kShippedContent / "Sounds" / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed << " is made but not in content";
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(committed)) << committed << " differs from what the script makes";
    }
    size_t committed = 0;
    for (const auto& entry : fs::directory_iterator(kShippedContent / "Sounds")) {
        if (entry.path().extension() == ".wav") ++committed;
    }
    EXPECT_EQ(made, committed) << "a committed sound is not made by the script";
}

engine::AudioSource* PlayingSourceOf(const engine::AudioClip* clip) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !clip) return nullptr;
    for (const auto& play : sound->SeSources()) {
        engine::AudioSource* source = play.AudioSource();
        if (source && source->Clip() == clip && source->IsPlaying()) return source;
    }
    return nullptr;
}

// The game as the program starts it: a tap on the settings button plays the click, the goal plays the success
// jingle, and the jingle reaches the mixed output.
TEST_F(ShippedSoundsTest, AButtonTapClicksAndAWinIsHeard) {
    if (engine::AudioSystem::OutputLibraryStarted()) GTEST_SKIP() << "OpenAL already started in this process";
    const fs::path mix = dir / "mix.wav";
    {
        Game game;
        ASSERT_TRUE(engine::AudioSystem::Configure(engine::AudioOutput::WaveFile, mix.string()));
        engine::PersistentData::SetOverride((dir / "data").string());
        Mount(game);
        engine::Screen::SetSize(540, 960);
        engine::Camera::SetDefaultTargetSize(540, 960);
        engine::StartupHooks::RunOnce();
        engine::SceneHandle scene = engine::Content::LoadScene(engine::Settings::Instance().FirstScene());
        ASSERT_TRUE(game.RunUntil(
            [] {
                return Project::Game::GameManager::ExistsInstance() &&
                       Project::Game::GameManager::Instance()->State() == Project::Game::GameState::Play;
            },
            600))
            << scene.Error();
        Project::Game::GameSoundManager* front = Project::Game::GameManager::Instance()->Sound();
        ASSERT_NE(front, nullptr);
        ASSERT_NE(front->_buttonClickSe.Get(), nullptr);
        ASSERT_NE(front->_seResultSuccess.Get(), nullptr);
        ASSERT_NE(front->_seResultFailure.Get(), nullptr);
        // Whatever the scene wires must be one of the clips checked above (a clip is named after its file).
        for (const engine::AudioClip* clip :
             {front->_buttonClickSe.Get(), front->_seResultSuccess.Get(), front->_seResultFailure.Get()}) {
            EXPECT_TRUE(std::any_of(std::begin(kClips), std::end(kClips), [&](const ClipCase& c) {
                return clip->Name() == fs::path(c.address).stem();
            })) << clip->Name();
        }

        // The settings button sits in the top right corner.
        const engine::Vector2 button{480, 900};
        engine::ScriptedInput tap;
        tap.AtFrame(0).Press(button).AtFrame(1).Release(button);
        engine::InputSystem::Current().Play(tap);
        ASSERT_TRUE(game.RunUntil([&] { return PlayingSourceOf(front->_buttonClickSe.Get()) != nullptr; }, 10));
        EXPECT_EQ(PlayingSourceOf(front->_seResultSuccess.Get()), nullptr);
        game.RunFrames(30);
        EXPECT_EQ(PlayingSourceOf(front->_buttonClickSe.Get()), nullptr) << "the click outlived its clip";

        Project::Game::GameManager::Instance()->GameOver();
        engine::AudioSource* jingle = PlayingSourceOf(front->_seResultSuccess.Get());
        ASSERT_NE(jingle, nullptr);
        EXPECT_FALSE(jingle->Mute());
        EXPECT_GT(jingle->EffectiveVolume(), 0.5f);
        EXPECT_EQ(PlayingSourceOf(front->_seResultFailure.Get()), nullptr) << "a win plays its jingle alone";
        ASSERT_TRUE(engine::AudioSystem::Current().Audible()) << engine::AudioSystem::Current().OutputName();
        // The mixer runs on its own clock: give it the whole jingle.
        std::this_thread::sleep_for(1200ms);
    }  // closing the engine closes the device and completes the file

    auto mixed = engine::AudioClip::LoadFromFile(mix.string());
    ASSERT_NE(mixed, nullptr);
    // Only the jingle is long: the click alone would leave well under a tenth of a second above the floor.
    size_t loud = 0;
    for (float s : mixed->Data()) loud += std::abs(s) > 0.02f;
    const float loudSeconds = static_cast<float>(loud) / static_cast<float>(mixed->Channels() * mixed->Frequency());
    EXPECT_GT(loudSeconds, 0.4f);
    EXPECT_GT(Peak(mixed->Data()), 0.3f);
}

}  // namespace
