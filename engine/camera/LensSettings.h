#pragma once

namespace engine {

/// What a virtual camera asks of the real camera's projection.
struct LensSettings {
    /// Vertical, in degrees.
    float fieldOfView = 60.f;
    /// Half the visible height in world units (orthographic cameras).
    float orthographicSize = 5.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

}  // namespace engine
