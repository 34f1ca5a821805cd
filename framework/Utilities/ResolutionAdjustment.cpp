/*
 * Spreads its work over one component's life: Start records half of the screen size, applies the
 * stored rate and begins measuring, Measure only sets a flag, and OnDestroy acts on that flag by
 * shrinking the screen and saving the lower rate. With isLoadOnly set, nothing is measured and the
 * stored rate is applied in OnDestroy instead. Both paths go through LoadRate, which shares its
 * flag through an engine service.
 */
#include "framework/Utilities/ResolutionAdjustment.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SplashScreen.h"
#include "engine/task/Waits.h"
#include "framework/Managers/LocalCacheManager.h"
#include "framework/Managers/NobriStorageFilename.h"
#include "framework/Managers/NobriStorageManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ResolutionAdjustment, engine::Behaviour>(ResolutionAdjustment::kTypeName)
                             .Field("isLoadOnly", &ResolutionAdjustment::isLoadOnly)
                             .Field("offsetTime", &ResolutionAdjustment::offsetTime)
                             .Field("measurementFrameCount", &ResolutionAdjustment::measurementFrameCount)
                             .Done();

/// Whether the engine applied the remembered rate.
struct LoadedRate : engine::EngineService {
    bool isLoadedRate = false;
};

int CachedHalf(const std::string& tag) { return LocalCacheManager::Load<int>(tag, 0); }

/// The stored rate; none when absent, unreadable or outside (0, 1], so a damaged setting changes nothing.
std::optional<float> StoredRate() {
    try {
        if (!NobriStorageManager::Exists(NobriStorageFilename::Settings_Data, ResolutionAdjustment::SavedRateTag)) {
            return std::nullopt;
        }
        float rate =
            NobriStorageManager::Load<float>(NobriStorageFilename::Settings_Data, ResolutionAdjustment::SavedRateTag);
        // NaN fails both comparisons and so ends in the warning as well.
        if (rate > 0.0f && rate <= 1.0f) return rate;
        engine::Log::Warning("ResolutionAdjustment: the stored rate " + std::to_string(rate) +
                             " is outside (0, 1] and is ignored");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ResolutionAdjustment: the stored rate is unreadable (") + e.what() +
                             ") and is ignored");
    }
    return std::nullopt;
}

}  // namespace

void ResolutionAdjustment::Start() {
    // The height tag stands for both values. They are taken before LoadRate can shrink the screen,
    // or the floor would be half of an already lowered size.
    if (!LocalCacheManager::Exists(DefaultScreenHalfHeightTag)) {
        LocalCacheManager::Save(DefaultScreenHalfHeightTag, engine::Screen::Height() / 2);
        LocalCacheManager::Save(DefaultScreenHalfWidthTag, engine::Screen::Width() / 2);
    }
    if (isLoadOnly) return;
    LoadRate();
    // At the floor there is nothing left to lower: with a cached half of 960, a height of 960
    // starts no measurement.
    if (CachedHalf(DefaultScreenHalfHeightTag) < engine::Screen::Height()) engine::Routines::Start(*this, Measure());
}

void ResolutionAdjustment::OnDestroy() {
    if (isLoadOnly) {
        LoadRate();
        return;
    }
    if (!downResolution) return;
    ChangeResolution(0.8f);
    // Rates multiply from run to run: none stored saves 0.8, and a stored 0.8 saves 0.64.
    const float saved = StoredRate().value_or(1.0f);
    try {
        NobriStorageManager::Save<float>(NobriStorageFilename::Settings_Data, SavedRateTag, saved * 0.8f);
    } catch (const std::exception& e) {
        // The lower rate still holds for this run; the cached settings carry it into the next successful save.
        engine::Log::Error(std::string("ResolutionAdjustment: the resolution rate could not be saved: ") + e.what());
    }
}

void ResolutionAdjustment::LoadRate() {
    bool& isLoadedRate = engine::Engine::Current().Service<LoadedRate>().isLoadedRate;
    // The rate multiplies the current size, so a second application would shrink the screen again.
    if (isLoadedRate) return;
    std::optional<float> rate = StoredRate();
    if (!rate) return;
    isLoadedRate = true;
    ChangeResolution(*rate);
}

void ResolutionAdjustment::ChangeResolution(float rate) {
    // The cached halves are the floor. With 1920 cached as 960, a height of 1920 at rate 0.25
    // gives 480 and is raised to 960.
    const int width = std::max(static_cast<int>(static_cast<float>(engine::Screen::Width()) * rate),
                               CachedHalf(DefaultScreenHalfWidthTag));
    const int height = std::max(static_cast<int>(static_cast<float>(engine::Screen::Height()) * rate),
                                CachedHalf(DefaultScreenHalfHeightTag));
    engine::Screen::SetResolution(width, height, false);
}

engine::Routine ResolutionAdjustment::Measure() {
    const engine::WaitUntil splashDone([] { return engine::SplashScreen::IsFinished(); });
    co_await splashDone;
    co_await engine::WaitSeconds{offsetTime};
    // At least one sample is taken, so the median index below exists even for a count of zero or
    // less.
    const int count = std::max(1, measurementFrameCount);
    std::vector<float> deltas;
    deltas.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        deltas.push_back(engine::Time::DeltaTime());
        // No wait follows the last sample: 90 samples span 89 frame changes.
        if (i + 1 < count) co_await engine::NextFrame{};
    }
    std::sort(deltas.begin(), deltas.end());
    // The median keeps a few long frames from deciding the result; for 90 samples it is index 45
    // of the sorted list.
    const float median = deltas[deltas.size() / 2];
    // A median of 0.025 s is 40 frames a second and sets the flag, 0.016 s is 62.5 and does not.
    // The first test prevents a division by zero.
    if (median > 0.0f && 1.0f / median < 50.0f) downResolution = true;
}
