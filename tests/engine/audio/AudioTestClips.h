/*
 * Builds mono sine clips for audio tests by filling a sample buffer and copying it into a new
 * clip, and measures how loud a sample buffer gets.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audiotest {

/// A mono sine clip at 44.1 kHz.
inline std::unique_ptr<AudioClip> Sine(std::string name, float seconds, float amplitude = 0.8f, float hz = 441.f) {
    constexpr int kRate = 44100;
    // The fraction is cut off. At the default 441 Hz one period is exactly 100 samples, so sample
    // 25 hits the full amplitude.
    int samples = static_cast<int>(seconds * kRate);
    auto clip = AudioClip::Create(std::move(name), samples, 1, kRate);
    std::vector<float> data(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        data[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    }
    clip->SetData(data);
    return clip;
}

// Largest absolute sample, or 0 for an empty buffer.
inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine::audiotest
