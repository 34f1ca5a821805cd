#pragma once

#include "engine/math/KeyframeCurve.h"

/// The shared ease-in-out curves and key-value queries of keyframe curves.
class KeyCurveExtensions {
public:
    // Shared and writable on purpose: a change made by one user is seen by every user.
    /// 3t² − 2t³ over [0, 1].
    static inline engine::KeyframeCurve Smooth01{engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f),
                                                 engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    /// 1 − (3t² − 2t³) over [0, 1].
    static inline engine::KeyframeCurve Smooth10{engine::Keyframe(0.0f, 1.0f, 0.0f, 0.0f),
                                                 engine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f)};

    /// Largest key value, never below 0 (0 for a curve without keys).
    static float GetMax(const engine::KeyframeCurve& ac);
    /// Smallest key value; the largest finite float for a curve without keys.
    static float GetMin(const engine::KeyframeCurve& ac);
};
