#include "framework/Utilities/ResolutionAdjustment.h"

#include <algorithm>
#include <vector>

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

int CachedHalf(const std::string& tag) { return LocalCacheManager::Load<int>(tag, 0); }

}  // namespace

void ResolutionAdjustment::Start() {
    if (!LocalCacheManager::Exists(DefaultScreenHalfHeightTag)) {
        LocalCacheManager::Save(DefaultScreenHalfHeightTag, engine::Screen::Height() / 2);
        LocalCacheManager::Save(DefaultScreenHalfWidthTag, engine::Screen::Width() / 2);
    }
    if (isLoadOnly) return;
    LoadRate();
    if (CachedHalf(DefaultScreenHalfHeightTag) < engine::Screen::Height()) engine::Routines::Start(*this, Measure());
}

void ResolutionAdjustment::OnDestroy() {
    if (isLoadOnly) {
        LoadRate();
        return;
    }
    if (!downResolution) return;
    ChangeResolution(0.8f);
    const float saved =
        NobriStorageManager::LoadOrDefault<float>(NobriStorageFilename::Settings_Data, SavedRateTag, 1.0f);
    NobriStorageManager::Save<float>(NobriStorageFilename::Settings_Data, SavedRateTag, saved * 0.8f);
}

void ResolutionAdjustment::LoadRate() {
    if (isLoadedRate) return;
    if (!NobriStorageManager::Exists(NobriStorageFilename::Settings_Data, SavedRateTag)) return;
    isLoadedRate = true;
    ChangeResolution(NobriStorageManager::Load<float>(NobriStorageFilename::Settings_Data, SavedRateTag));
}

void ResolutionAdjustment::ChangeResolution(float rate) {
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
    const int count = std::max(1, measurementFrameCount);
    std::vector<float> deltas;
    deltas.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        deltas.push_back(engine::Time::DeltaTime());
        if (i + 1 < count) co_await engine::NextFrame{};
    }
    std::sort(deltas.begin(), deltas.end());
    const float median = deltas[deltas.size() / 2];
    if (median > 0.0f && 1.0f / median < 50.0f) downResolution = true;
}
