/*
 * Drives the sound manager through a simulated engine with silent audio output and checks its
 * music, effect, voice and loop channels. A test starts plays, steps frames of 0.1 seconds, then
 * reads the manager's source lists or the audio sources on its scene object. Settings go through
 * storage in a temporary folder, and Restart rebuilds engine and manager on that folder to show
 * what persists. Clips come from a small catalog written in SetUp or from MakeClip, whose clips
 * the fixture owns.
 */
#include "framework/Managers/SoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/NobriStorageManager.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

/// A mono 16-bit WAV of silence.
std::string Wav(int samples, int frequency = 1000) {
    // WAV numbers are little-endian, so the lowest byte comes first. As a 16-bit value, 300
    // becomes the bytes 44 and 1.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // One channel of 16-bit samples takes two bytes each: 4000 samples make 8000 bytes, which last
    // 4 seconds at the default 1000 samples a second.
    const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus the samples. The format fields are PCM, one channel, the sample rate,
    // bytes per second, bytes per frame and bits per sample.
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(frequency) + u32(frequency * 2) +
           u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The content files must exist before Restart mounts them. Broken.wav is listed like the
    // others but holds plain text, so mounting succeeds and only loading the clip fails.
    void SetUp() override {
        fs::create_directories(dir_ / "content");
        fs::create_directories(dir_ / "data");
        Write("catalog.json", R"({"assets": [
            {"address": "Sounds/Bgm/Title.wav", "file": "Title.wav", "kind": "audioClip"},
            {"address": "Sounds/Bgm/Stage.wav", "file": "Stage.wav", "kind": "audioClip"},
            {"address": "Sounds/Se/Click.wav", "file": "Click.wav", "kind": "audioClip"},
            {"address": "Sounds/Se/Broken.wav", "file": "Broken.wav", "kind": "audioClip"}]})");
        Write("Title.wav", Wav(4000));
        Write("Stage.wav", Wav(4000));
        Write("Click.wav", Wav(100));
        Write("Broken.wav", "not a sound");
        Log::SetStderrEnabled(false);
        Restart();
    }
    void TearDown() override {
        test_.reset();
        Log::SetStderrEnabled(true);
    }

    /// A fresh process on the same data folder: a new engine, whose storage is read afresh, wakes a new manager.
    void Restart() {
        // The old engine is dropped first. Assigning the new one directly would construct it while
        // the old one was still alive.
        test_.reset();
        test_ = std::make_unique<engine::testing::TestEngine>(0.1f);
        AudioSystem::Configure(AudioOutput::Silent);
        // The data folder has to be set before the manager is added, since a manager reads its
        // stored settings when it wakes.
        PersistentData::SetOverride((dir_ / "data").string());
        auto errors = Content::Mount((dir_ / "content").string());
        ASSERT_TRUE(errors.empty()) << errors.front();
        manager_ = SceneObject::Create("Sound")->AddComponent<SoundManager>();
    }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk when
        // the function returns.
        std::ofstream(dir_ / "content" / name, std::ios::binary) << bytes;
    }

    /// A clip of the given name lasting seconds (at 100 samples a second).
    AudioClip* MakeClip(const std::string& name, float seconds = 1.0f) {
        // A length of 2 seconds gives 200 samples. The returned pointer stays valid as the vector
        // grows, because only the unique_ptr moves, not the clip.
        clips_.push_back(AudioClip::Create(name, static_cast<int>(seconds * 100), 1, 100));
        return clips_.back().get();
    }

    // Counts the audio sources of all channels on the manager's object, music included, unlike the
    // per-channel lists.
    std::vector<AudioSource*> Sources() { return manager_->GetSceneObject()->GetComponents<AudioSource>(); }

    engine::testing::TempDir temp_{"sound"};
    const fs::path dir_{temp_.Dir()};
    std::unique_ptr<engine::testing::TestEngine> test_;
    SoundManager* manager_ = nullptr;
    // Destroyed before test_ by member order, but TearDown has dropped the engine by then, so no
    // source is left pointing at a freed clip.
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

struct LimitCase {
    const char* what;
    int maxCount;
    int plays;
    // Effects still listed after all plays. A play that restarts an older one adds no entry.
    size_t expectedEntries;
};

TEST_F(SoundManagerTest, LimitRule_AtTheLimitTheOldestPlayOfTheNameRestarts) {
    const std::vector<LimitCase> cases = {
        {"limit 1: the second play restarts the first", 1, 2, 1},
        {"limit 2: the third play restarts the oldest", 2, 3, 2},
        {"no limit", 0, 3, 3},
        {"a negative limit is no limit", -1, 3, 3},
    };
    AudioClip* clip = MakeClip("Hit", 2.0f);
    for (const auto& c : cases) {
        // Clears what the previous case left, so the counts start from zero.
        manager_->StopSE();
        test_->RunFrame();
        std::vector<int> calls(c.plays, 0);
        for (int i = 0; i < c.plays; ++i) {
            // With a limit of 2 and three plays one frame apart, the third restarts the first in
            // place. After the last frame the front entry has played 0.1 seconds and the back one
            // 0.2.
            manager_->PlaySE(
                clip, [&calls, i] { ++calls[i]; }, c.maxCount, 1.0f, 1.0f);
            test_->RunFrame();
        }
        ASSERT_EQ(manager_->SeSources().size(), c.expectedEntries) << c.what;
        if (c.plays > static_cast<int>(c.expectedEntries)) {
            // The oldest was restarted by the last call, so it has played the shortest.
            EXPECT_FLOAT_EQ(manager_->SeSources().front().AudioSource()->Time(), 0.1f) << c.what;
            if (c.expectedEntries > 1) {
                EXPECT_GT(manager_->SeSources().back().AudioSource()->Time(), 0.1f) << c.what;
            }
        }
        test_->RunSeconds(3.0f);
        EXPECT_TRUE(manager_->SeSources().empty()) << c.what;
        for (int i = 0; i < c.plays; ++i) {
            // A restarted entry keeps its original callback, and the callback of the play that
            // caused the restart is discarded. For limit 2 the counts end as 1, 1, 0.
            EXPECT_EQ(calls[i], i < static_cast<int>(c.expectedEntries) ? 1 : 0) << c.what << " play " << i;
        }
    }
}

// The two clips are different objects with the same name, so a count by pointer would let both
// play. The final two sources are one effect and one voice.
TEST_F(SoundManagerTest, LimitRule_CountsByClipNamePerChannel) {
    AudioClip* a = MakeClip("Same");
    AudioClip* b = MakeClip("Same");
    manager_->PlaySE(a, 1);
    manager_->PlaySE(b, 1);
    EXPECT_EQ(manager_->SeSources().size(), 1u) << "two clips of one name share one count";
    manager_->PlayVoice(a, 1);
    EXPECT_EQ(manager_->VoiceSources().size(), 1u) << "the voice list counts on its own";
    EXPECT_EQ(Sources().size(), 2u);
}

TEST_F(SoundManagerTest, EndOfPlay_CallbackRunsOnceBeforeTheSourceGoes_StopSENeverRunsIt) {
    AudioClip* clip = MakeClip("Short", 0.15f);
    int ended = 0;
    size_t sourcesAtCallback = 0;
    manager_->PlaySE(clip, [&] {
        ++ended;
        sourcesAtCallback = Sources().size();
    });
    int stopped = 0;
    manager_->PlayVoice(MakeClip("Talk", 5.0f), [&] { ++stopped; });
    // The clip lasts 0.15 seconds, so one frame of 0.1 leaves it playing and the following frames
    // take it past its end.
    test_->RunFrame();
    EXPECT_EQ(ended, 0);
    test_->RunFrames(3);
    EXPECT_EQ(ended, 1);
    // The two are the ending effect and the voice still playing beside it.
    EXPECT_EQ(sourcesAtCallback, 2u) << "the source is removed after its callback";
    // Stopping a voice discards its callback as well, so stopped stays at 0 even after further
    // frames.
    manager_->StopVoice();
    test_->RunFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(Sources().empty());
}

TEST_F(SoundManagerTest, ACallbackMayPlayAndStopSoundsDuringTheEndOfPlayWalk) {
    AudioClip* clip = MakeClip("Chain", 0.05f);
    int chained = 0;
    // The callback empties the effect list and adds to it while the manager is walking it for
    // ended plays. The walk must not hold iterators or references across a callback.
    manager_->PlaySE(clip, [&] {
        manager_->StopSE();
        manager_->PlaySE(clip, [&] { ++chained; });
    });
    manager_->PlaySE(MakeClip("Other", 0.05f));
    test_->RunFrames(2);
    test_->RunFrames(2);
    EXPECT_EQ(chained, 1);
}

TEST_F(SoundManagerTest, PlayBGM_ByAddress_IgnoresEmptyAndContainedAddresses) {
    manager_->PlayBGM("");
    // The music source is created by the first real play, so it is null until then.
    EXPECT_EQ(manager_->BGMSource(), nullptr) << "an empty address never plays";
    manager_->PlayBGM("Sounds/Bgm/Title.wav", 0.5f);
    AudioSource* bgm = manager_->BGMSource();
    ASSERT_NE(bgm, nullptr);
    ASSERT_NE(bgm->Clip(), nullptr);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_TRUE(bgm->Loop());
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.5f);
    AudioClip* title = bgm->Clip();
    // The check looks for the new address inside the current one: "Title.wav" occurs in
    // "Sounds/Bgm/Title.wav", so the call is ignored and the clip stays.
    manager_->PlayBGM("Title.wav");
    EXPECT_EQ(bgm->Clip(), title) << "a part of the current address counts as playing";
    manager_->PlayBGM("Sounds/Bgm/Stage.wav");
    EXPECT_NE(bgm->Clip(), title);
}

TEST_F(SoundManagerTest, PlayBGM_WithTheSameClip_KeepsTheVolumeFactor) {
    AudioClip* clip = MakeClip("Theme", 10.0f);
    manager_->PlayBGM(clip, 0.4f);
    test_->RunFrames(3);
    // A repeated play of the current clip is ignored as a whole, including its new factor: 0.4
    // stays and 0.9 is dropped.
    manager_->PlayBGM(clip, 0.9f);
    EXPECT_FLOAT_EQ(manager_->UniqueBGMVolume(), 0.4f);
    EXPECT_FLOAT_EQ(manager_->BGMSource()->Volume(), 0.4f);
    EXPECT_GT(manager_->BGMSource()->Time(), 0.0f) << "not restarted";
}

// Zero sets the mute flag as well as the volume, so raising the volume has to clear that flag or
// the music would stay silent.
TEST_F(SoundManagerTest, BGMVolumeZeroMutes_AboveZeroUnmutes) {
    manager_->PlayBGM(MakeClip("Theme", 10.0f));
    manager_->ChangeVolumeBGM(0);
    EXPECT_TRUE(manager_->BGMSource()->Mute());
    manager_->ChangeVolumeBGM(0.5f);
    EXPECT_FALSE(manager_->BGMSource()->Mute());
    EXPECT_FLOAT_EQ(manager_->BGMSource()->Volume(), 0.5f);
}

TEST_F(SoundManagerTest, MissingBGMClip_StopsTheTrackAndLeavesNoClip) {
    manager_->PlayBGM(MakeClip("Theme", 10.0f));
    // The cast names the clip overload. The source itself survives with no clip, ready for the
    // next track.
    manager_->PlayBGM(static_cast<AudioClip*>(nullptr));
    EXPECT_EQ(manager_->BGMSource()->Clip(), nullptr);
    EXPECT_FALSE(manager_->BGMSource()->IsPlaying());
}

TEST_F(SoundManagerTest, SaveEnabledSE_MutesRunningEffectsButNotLoops_NewLoopsStartMuted) {
    manager_->PlaySE(MakeClip("Hit", 5.0f));
    AudioSource* loop = manager_->PlaySELoop("Sounds/Se/Click.wav");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(manager_->PlaySELoop("Sounds/Se/Click.wav"), loop) << "one loop per address";
    // Turning effects off reaches the effect list at once but leaves a running loop audible. The
    // flag is applied to a loop only when it starts, so the loop must be stopped and started again
    // to be muted.
    manager_->SaveEnabledSE(false);
    EXPECT_TRUE(manager_->SeSources().front().AudioSource()->Mute());
    EXPECT_FALSE(loop->Mute());
    manager_->StopSELoop("Sounds/Se/Click.wav");
    AudioSource* next = manager_->PlaySELoop("Sounds/Se/Click.wav");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Mute());
    EXPECT_TRUE(next->Loop());
    // Click.wav holds 100 samples at 1000 a second, or 0.1 seconds, so still playing after a full
    // second shows that it repeats.
    test_->RunSeconds(1.0f);
    EXPECT_TRUE(next->IsPlaying()) << "loops sound until stopped";
}

// The channels differ on a missing clip: an effect drops its callback, while a voice runs it
// before the call returns, so code waiting for speech to end can go on.
TEST_F(SoundManagerTest, MissingClips_EffectSilent_VoiceCallsBackAtOnce_FailedLoadCached) {
    int voiceDone = 0;
    manager_->PlaySE("Sounds/Se/Nothing.wav", [&] { FAIL() << "a missing effect never calls back"; });
    manager_->PlayVoice("Sounds/Se/Broken.wav", [&] { ++voiceDone; });
    EXPECT_EQ(voiceDone, 1);
    EXPECT_EQ(manager_->PlaySELoop("Sounds/Se/Broken.wav"), nullptr);
    EXPECT_TRUE(Sources().empty());
    // Both addresses have failed once by now. Repeating them must leave the error count as it is,
    // because the failure itself is cached.
    const int errors = test_->Logs().Count(LogLevel::Error);
    manager_->PlaySE("Sounds/Se/Broken.wav");
    manager_->PlaySE("Sounds/Se/Nothing.wav");
    EXPECT_EQ(test_->Logs().Count(LogLevel::Error), errors) << "a failed load is not tried again";
}

TEST_F(SoundManagerTest, ClipsLoadedByAddressAreCachedAndLimitedByTheClipsName) {
    manager_->PlaySE("Sounds/Se/Click.wav", 1);
    manager_->PlaySE("Sounds/Se/Click.wav", 1);
    ASSERT_EQ(manager_->SeSources().size(), 1u);
    AudioClip* clip = manager_->SeSources().front().AudioSource()->Clip();
    // The entry is named after the loaded clip rather than the address, and that name is what the
    // limit counts.
    EXPECT_EQ(manager_->SeSources().front().Name(), clip->Name());
    manager_->PlayVoice("Sounds/Se/Click.wav");
    EXPECT_EQ(manager_->VoiceSources().front().AudioSource()->Clip(), clip) << "served from the cache";
}

TEST_F(SoundManagerTest, StoredVolumesAndFlagsSurviveARestart) {
    manager_->SaveVolumeBGM(0.25f);
    manager_->SaveVolumeSE(0.5f);
    manager_->ChangeVolumeVoice(0.75f);
    // Called without a value, this stores the volume that ChangeVolumeVoice has just set.
    manager_->SaveVolumeVoice();
    manager_->SaveEnabledBGM(false);
    manager_->EnabledSound(SoundType::SE, false);  // this run only
    Restart();
    EXPECT_FLOAT_EQ(manager_->GetVolume(SoundType::BGM), 0.25f);
    EXPECT_FLOAT_EQ(manager_->GetVolume(SoundType::SE), 0.5f);
    EXPECT_FLOAT_EQ(manager_->GetVolume(SoundType::Voice), 0.75f);
    EXPECT_FLOAT_EQ(manager_->GetVolume(static_cast<SoundType>(7)), 0.5f) << "other values are the effect channel";
    EXPECT_FALSE(manager_->IsEnabled(SoundType::BGM));
    // EnabledSound changed only the running manager, so effects are on again after the restart,
    // while the saved music flag is still off and mutes new music.
    EXPECT_TRUE(manager_->IsEnabled(SoundType::SE));
    manager_->PlayBGM(MakeClip("Theme", 10.0f));
    EXPECT_TRUE(manager_->BGMSource()->Mute());
}

TEST_F(SoundManagerTest, AnUnreadableStoredSetting_KeepsTheDefaultAndTheOthers) {
    manager_->SaveVolumeSE(0.5f);
    // Text is stored where a number is expected. Each setting is read on its own, so this one
    // falls back to 1.0 with a single warning and the effect volume still loads.
    NobriStorageManager::Save(NobriStorageFilename::Settings_Data, "VolumeBGM", std::string("loud"));
    Restart();
    EXPECT_FLOAT_EQ(manager_->GetVolume(SoundType::BGM), 1.0f);
    EXPECT_FLOAT_EQ(manager_->GetVolume(SoundType::SE), 0.5f);
    EXPECT_EQ(test_->Logs().Count(LogLevel::Warning), 1);
}

TEST_F(SoundManagerTest, PauseAndResume_DropsPlaysFor20Frames_ThenFadesTheMusicBackIn) {
    manager_->PlayBGM(MakeClip("Theme", 100.0f), 0.8f);
    AudioSource* bgm = manager_->BGMSource();
    test_->Get().SendApplicationPause(true);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.0f);
    test_->Get().SendApplicationPause(false);
    AudioClip* hit = MakeClip("Hit", 5.0f);
    int voiceDone = 0;
    // After a resume, plays are dropped for 20 frames. Nineteen frames in, the manager still
    // refuses both sounds, though the voice runs its callback at once. The next frame ends the
    // wait.
    test_->RunFrames(19);
    manager_->PlaySE(hit, [] { FAIL() << "a dropped effect never calls back"; });
    manager_->PlayVoice(hit, [&] { ++voiceDone; });
    EXPECT_TRUE(manager_->SeSources().empty());
    EXPECT_TRUE(manager_->VoiceSources().empty());
    EXPECT_EQ(voiceDone, 1);
    test_->RunFrame();
    EXPECT_FALSE(manager_->IsPausing());
    EXPECT_TRUE(bgm->IsPlaying());
    manager_->PlaySE(hit);
    EXPECT_EQ(manager_->SeSources().size(), 1u);
    // The fade back in takes one second, so 1.1 seconds is past its end and the volume is back at
    // the track's own factor of 0.8.
    test_->RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);
}

TEST_F(SoundManagerTest, FadeInAtTimeScaleZero_StillEndsAtFullVolume) {
    // The settings dialog holds the game's time at 0; a resume meanwhile must bring the music back.
    manager_->PlayBGM(MakeClip("Theme", 100.0f), 0.5f);
    // The music's volume is the play's factor times the channel volume, here 0.5 × 0.8 = 0.4,
    // which is the level the fade must reach.
    manager_->ChangeVolumeBGM(0.8f);
    Time::TimeScale(0.0f);
    test_->Get().SendApplicationPause(true);
    test_->Get().SendApplicationPause(false);
    test_->RunFrames(20);
    EXPECT_LT(manager_->BGMSource()->Volume(), 0.05f);
    test_->RunSeconds(0.5f);
    // The fade follows the square of elapsed time: half way gives 0.5² = 0.25 of 0.4, or 0.1. The
    // tolerance covers rounding in the frame steps.
    EXPECT_NEAR(manager_->BGMSource()->Volume(), 0.4f * 0.25f, 0.01f) << "t² at half way";
    test_->RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(manager_->BGMSource()->Volume(), 0.4f);
    Time::TimeScale(1.0f);
}

TEST_F(SoundManagerTest, ASecondPauseWhileRecovering_KeepsTheMusicPaused) {
    manager_->PlayBGM(MakeClip("Theme", 100.0f));
    test_->Get().SendApplicationPause(true);
    test_->Get().SendApplicationPause(false);
    test_->RunFrames(5);
    // The second pause arrives 5 frames into the 20-frame wait and must cancel it. Otherwise the
    // 30 frames that follow would bring the music back during the pause. The next resume counts 20
    // frames afresh.
    test_->Get().SendApplicationPause(true);
    test_->RunFrames(30);
    EXPECT_TRUE(manager_->IsPausing());
    EXPECT_FALSE(manager_->BGMSource()->IsPlaying());
    test_->Get().SendApplicationPause(false);
    test_->RunFrames(20);
    EXPECT_TRUE(manager_->BGMSource()->IsPlaying());
}

// With no music source there is nothing to restore, so a pause doesn't start the waiting period
// and an effect right after the resume plays normally.
TEST_F(SoundManagerTest, WithoutMusic_PauseChangesNothing_AndStopAllIsHarmless) {
    manager_->StopAll();
    test_->Get().SendApplicationPause(true);
    test_->Get().SendApplicationPause(false);
    manager_->PlaySE(MakeClip("Hit"));
    EXPECT_EQ(manager_->SeSources().size(), 1u);
    EXPECT_FALSE(manager_->IsPausing());
}

TEST_F(SoundManagerTest, StopAllFade_FadesEveryChannelThenStopsEverything) {
    // The 100-second clips can't end on their own here, so their disappearance must come from the
    // fade.
    manager_->PlayBGM(MakeClip("Theme", 100.0f));
    manager_->PlaySE(MakeClip("Hit", 100.0f), 0, 0.5f);
    manager_->PlaySELoop("Sounds/Se/Click.wav");
    manager_->StopAllFade(1.0f);
    test_->RunSeconds(0.5f);
    // The fade-out loses volume by the square of elapsed time: half way leaves 1 - 0.5² = 0.75 of
    // the effect's 0.5, or 0.375.
    EXPECT_NEAR(manager_->SeSources().front().AudioSource()->Volume(), 0.5f * 0.75f, 0.01f);
    test_->RunSeconds(0.6f);
    // The fade is over after 1.1 seconds. The extra frame gives the stopped sources time to leave
    // the object.
    test_->RunFrame();
    EXPECT_EQ(manager_->BGMSource()->Clip(), nullptr);
    EXPECT_TRUE(manager_->SeSources().empty());
    EXPECT_TRUE(manager_->SeLoopSources().empty());
    EXPECT_EQ(Sources().size(), 1u) << "only the music source stays";
}

TEST_F(SoundManagerTest, ChangeFadeBGM_SwapsTheTrackAtHalfTime) {
    manager_->ChangeFadeBGM("Sounds/Bgm/Title.wav", 1.0f);
    AudioClip* title = manager_->BGMSource()->Clip();
    ASSERT_NE(title, nullptr) << "no current track: plays at once";
    // The one-second change splits into a fade out and a fade in, with the swap at 0.5. The checks
    // at 0.3 and 0.6 seconds fall on either side, and 1.2 is past the end.
    manager_->ChangeFadeBGM("Sounds/Bgm/Stage.wav", 1.0f);
    test_->RunSeconds(0.3f);
    EXPECT_EQ(manager_->BGMSource()->Clip(), title);
    test_->RunSeconds(0.3f);
    EXPECT_NE(manager_->BGMSource()->Clip(), title);
    test_->RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(manager_->BGMSource()->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, PauseTimeBGM_ResumesWhereItPaused) {
    manager_->PlayBGM(MakeClip("Theme", 100.0f));
    test_->RunSeconds(1.0f);
    manager_->PauseTimeBGM();
    const float at = manager_->pauseTime;
    EXPECT_GT(at, 0.5f);
    // Another second passes while paused. The position must come from the stored pauseTime and not
    // move with the clock.
    test_->RunSeconds(1.0f);
    manager_->UnPauseTimeBGM();
    EXPECT_FLOAT_EQ(manager_->BGMSource()->Time(), at);
    EXPECT_TRUE(manager_->BGMSource()->IsPlaying());
}

TEST_F(SoundManagerTest, ATimelineSoundClipPlaysItsEffectWhenTheTimelineReachesIt) {
    auto timeline = TimelineAsset::FromJson(R"({"tracks": [{"name": "SE", "clips": [
        {"start": 0.25, "duration": 0.5, "type": "PlaySEClipAsset",
         "fields": {"playSEFilename": "Sounds/Se/Click.wav"}}]}]})",
                                            "Sound.timeline");
    ASSERT_TRUE(timeline) << timeline.error;
    auto* director = SceneObject::Create("Director")->AddComponent<PlayableDirector>();
    // The director receives a bare pointer, so the local timeline has to outlive the frames run
    // below.
    director->Play(timeline.asset.get());
    test_->RunFrames(3);
    // Guards the timing of the test itself: the effect starts at 0.25, so the director must still
    // be short of that here and cross it in the next 0.1-second frame.
    ASSERT_LT(director->Time(), 0.25);
    EXPECT_TRUE(manager_->SeSources().empty());
    test_->RunFrame();
    ASSERT_EQ(manager_->SeSources().size(), 1u);
    test_->RunFrames(3);
    EXPECT_EQ(test_->Logs().Count(LogLevel::Error), 0);
}

}  // namespace
