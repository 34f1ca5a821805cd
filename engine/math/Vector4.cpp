/*
 * Defines the length out of line, keeping cmath out of the header.
 */
#include "engine/math/Vector4.h"

#include <cmath>

namespace engine {

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

}  // namespace engine
