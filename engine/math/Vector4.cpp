#include "engine/math/Vector4.h"

#include <cmath>

namespace engine {

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

}  // namespace engine
