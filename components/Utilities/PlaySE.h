#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

/// One timed sound of PlaySE: once after a delay, or repeated at an interval for a while.
struct SEInfo {
    float Delay() const { return delay; }
    float Time() const { return time; }
    float Interval() const { return interval; }
    const std::string& Filename() const { return filename; }
    int MaxCount() const { return maxCount; }

    float delay = 0;
    /// 0 or less plays once; more repeats during that many seconds.
    float time = 0;
    /// Must be above 0 when time is.
    float interval = 0;
    std::string filename;
    int maxCount = 0;
};

/// Plays its entries' sounds on every enabling, on scaled time.
class PlaySE : public engine::Behaviour {
    ENGINE_TYPE_NAME("PlaySE")

public:
    void OnEnable() override;
    void OnDestroy() override;

    std::vector<SEInfo> seInfoArray;

private:
    void Play(const SEInfo& info);

    bool isDestroyed = false;
};
