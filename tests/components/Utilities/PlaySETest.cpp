/*
 * Plays timed sound entries and checks when each new sound source appears. In the entries used
 * here, the first number is the delay, the second the time for which the entry repeats and the
 * third the interval between repeats. Make activates the component with its entries already set,
 * and Run then steps frames and returns the times.
 */
#include "components/Utilities/PlaySE.h"

#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class PlaySETest : public receivers_test::SoundFixture {
protected:
    PlaySE* Make(std::vector<SEInfo> entries) {
        SceneObject* object = SceneObject::Create("Voice");
        object->SetActive(false);
        auto* play = object->AddComponent<PlaySE>();
        play->seInfoArray = std::move(entries);
        object->SetActive(true);
        return play;
    }
    /// Times (seconds since the call) at which new sounds appeared.
    std::vector<float> Run(float seconds) {
        std::vector<float> at;
        // Only sources beyond this count are new, so sounds from before the call are left out.
        size_t before = sound->SeSources().size();
        float t = 0;
        // The margin keeps rounding in the summed time from causing one frame too many.
        while (t < seconds - 1e-4f) {
            test.RunFrame();
            t += test.FrameDelta();
            // Adds one time for each new source, so two sounds in the same frame give two equal
            // entries.
            for (size_t n = sound->SeSources().size(); before < n; ++before) at.push_back(t);
        }
        return at;
    }
};

TEST_F(PlaySETest, ADelayedEntryPlaysOnce) {
    Make({{1.0f, 0.0f, 0.0f, "Se/A.wav", 0}});
    const std::vector<float> at = Run(3.0f);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 1.0f, 0.051f);
}

TEST_F(PlaySETest, ARepeatingEntryTicksEachIntervalUntilItsTimeAndRestartsOnEnable) {
    PlaySE* play = Make({{0.0f, 1.0f, 0.3f, "Se/B.wav", 0}});
    std::vector<float> at = Run(2.0f);
    // Ticks fall at 0.3, 0.6 and 0.9 s, and the next, at 1.2 s, would be past the repeat time of 1
    // s.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.3f, 0.051f);
    EXPECT_NEAR(at[1], 0.6f, 0.051f);
    EXPECT_NEAR(at[2], 0.9f, 0.051f);

    play->GetSceneObject()->SetActive(false);
    play->GetSceneObject()->SetActive(true);
    at = Run(2.0f);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(PlaySETest, DeactivatingStopsThePendingEntries) {
    PlaySE* play = Make({{0.5f, 0.0f, 0.0f, "Se/A.wav", 0}, {0.0f, 1.0f, 0.3f, "Se/C.wav", 0}});
    Run(0.4f);
    // At 0.4 s only the repeating entry has sounded, at 0.3 s. The delayed one and the later ticks
    // are still pending when the object is deactivated.
    ASSERT_EQ(Effects().size(), 1u);
    play->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(Run(2.0f).empty());
}

TEST_F(PlaySETest, ARepeatWithoutIntervalPlaysOnceWithAWarning) {
    Make({{0.0f, 1.0f, 0.0f, "Se/A.wav", 0}});
    EXPECT_EQ(Run(2.0f).size(), 1u);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "repeats with no interval"));
}

}  // namespace
