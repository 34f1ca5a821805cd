#pragma once

#include <cstdint>

enum class EasingType : int32_t { Linear = 0, Smooth = 1 };
