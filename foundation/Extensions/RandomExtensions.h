#pragma once

#include "engine/core/Random.h"

class RandomExtensions {
public:
    /// The [0, 1) double draw as a float (a draw just below 1 rounds to 1).
    static float NextFloat(engine::RandomGenerator& random) { return static_cast<float>(random.NextDouble()); }
    /// [min, max) scaled from the [0, 1) draw.
    static float Range(engine::RandomGenerator& random, float min, float max) {
        return (max - min) * NextFloat(random) + min;
    }
    /// [min, max).
    static int Range(engine::RandomGenerator& random, int min, int max) { return random.Range(min, max); }
};
