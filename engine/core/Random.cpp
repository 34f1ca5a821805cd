/*
 * Produces the engine's random numbers and identifiers. A RandomGenerator steps four 32-bit words,
 * and its int, float and double results are all cut from NextUInt, so each draw moves the same
 * state on and a restored state replays the same sequence. Guid::NewGuid draws from an engine of
 * its own, so seeding the shared generator does not repeat identifiers.
 */
#include "engine/core/Random.h"

#include <cstdio>
#include <random>

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
    // Seed expansion with the classic Mersenne-Twister initialisation multiplier.
    state_.s0 = seed;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;
}

void RandomGenerator::SetState(const State& state) {
    state_ = state;
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;  // xorshift never leaves all-zero
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

// Spans are taken in 64 bits because max - min can overflow an int: the widest range gives
// 4294967295. Reversed, Range(5, 2) has span 3 and yields 5, 4 or 3. An empty range returns
// without using up a draw.
int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(min - static_cast<int64_t>(NextUInt() % span));
}

// The low 23 bits fit a float exactly, and dividing by their largest value, 8388607, makes 1
// reachable.
float RandomGenerator::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float RandomGenerator::Range(float min, float max) {
    float t = Value();
    return min + (max - min) * t;
}

// Uses two draws: 27 bits above 26 bits make a 53-bit integer, divided by 2^53, so the result
// stays below 1.
double RandomGenerator::NextDouble() {
    uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;
    return (static_cast<double>(hi) * 67108864.0 + static_cast<double>(lo)) / 9007199254740992.0;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared(static_cast<uint32_t>(std::random_device{}()));
    return shared;
}

Guid Guid::NewGuid() {
    static std::random_device device;
    static std::mt19937_64 engine((static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device()));
    Guid g;
    for (int i = 0; i < 16; i += 8) {
        uint64_t v = engine();
        for (int k = 0; k < 8; ++k) g.bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    // Version and variant bits overwrite random ones: 0xAB in byte 6 becomes 0x4B, and 0xFF in
    // byte 8 becomes 0xBF.
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

std::string Guid::ToString() const {
    char buf[37];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return buf;
}

}  // namespace engine
