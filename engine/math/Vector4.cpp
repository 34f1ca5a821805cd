#include "engine/math/Vector4.h"

#include <cmath>

namespace engine {

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }

}  // namespace engine
