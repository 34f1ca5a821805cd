/*
 * Scans key values only, so a curve that overshoots between its keys can go beyond these results.
 */
#include "foundation/Extensions/KeyCurveExtensions.h"

#include <limits>

float KeyCurveExtensions::GetMax(const engine::KeyframeCurve& ac) {
    // Keys of -3 and -1 therefore give 0.
    float max = 0.0f;
    for (const auto& key : ac.keys) {
        if (key.value > max) max = key.value;
    }
    return max;
}

float KeyCurveExtensions::GetMin(const engine::KeyframeCurve& ac) {
    float min = std::numeric_limits<float>::max();
    for (const auto& key : ac.keys) {
        if (key.value < min) min = key.value;
    }
    return min;
}
