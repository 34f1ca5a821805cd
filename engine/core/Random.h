#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A xorshift128 generator; the engine's shared one is `Random`, others can be made with a seed.
class RandomGenerator {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(uint32_t seed = 0x1234567u) { InitState(seed); }
    void InitState(uint32_t seed);
    State GetState() const { return state_; }
    void SetState(const State& state);

    uint32_t NextUInt();
    /// [min, max) for ints; min when the range is empty; a reversed range gives (max, min].
    int Range(int min, int max);
    /// [min, max] inclusive.
    float Range(float min, float max);
    /// [0, 1] inclusive.
    float Value();
    /// [0, 1) as double, for seeded generators that imitate System.Random uses.
    double NextDouble();

private:
    State state_{};
};

/// The engine's shared generator.
class Random {
public:
    static RandomGenerator& Shared();
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static RandomGenerator::State GetState() { return Shared().GetState(); }
    static void SetState(const RandomGenerator::State& s) { Shared().SetState(s); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
};

/// 128-bit globally unique identifier (version 4, random).
struct Guid {
    uint8_t bytes[16]{};
    static Guid NewGuid();
    /// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case hex.
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

}  // namespace engine
