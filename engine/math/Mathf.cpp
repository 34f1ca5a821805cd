/*
 * Implements scalar math with defined results for awkward input such as NaN, ties and values too
 * large for int. The angle helpers and PingPong build on Repeat, and the conversions to int share
 * one range check. Nothing here keeps state: SmoothDamp leaves its velocity with the caller, and
 * the noise depends only on its coordinates and a constant table.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// The managed runtime converts NaN and out-of-range values to INT_MIN; a plain cast would be undefined.
int ToIntLikeRuntime(double d) {
    // Written as a negated range test so that NaN fails it too. The upper bound is exclusive
    // because 2147483648.0 is one above INT_MAX.
    if (!(d >= static_cast<double>(INT_MIN) && d < 2147483648.0)) return INT_MIN;
    return static_cast<int>(d);
}

template <typename T>
T MinOf(std::initializer_list<T> values) {
    if (values.size() == 0) return T{};
    T m = *values.begin();
    // Comparisons with NaN are false, so a NaN in first place stays as the result while a later
    // one is skipped.
    for (T v : values) m = v < m ? v : m;
    return m;
}

template <typename T>
T MaxOf(std::initializer_list<T> values) {
    if (values.size() == 0) return T{};
    T m = *values.begin();
    for (T v : values) m = v > m ? v : m;
    return m;
}

// Ken Perlin's reference permutation, repeated so lookups never wrap.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask accepts any index: 256 reads entry 0 and -1 reads entry 255.
int Perm(int i) { return kPermutation[static_cast<size_t>(i & 255)]; }

// The quintic 6t^5 - 15t^4 + 10t^3. Its first and second derivatives are 0 at t = 0 and t = 1, so
// neighbouring noise cells join without visible creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// The low three bits of the hash pick one of eight gradients, four diagonal and four along the
// axes; the result is its dot product with the offset (x, y).
double Grad(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids stepping past it: from 9 towards 10 by 3 gives 10, from 2
    // it gives 5. A negative maxDelta moves away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Floor makes negative input wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp
// absorbs rounding at the ends. The length must not be 0, which yields NaN.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

// A triangle wave with period 2 * length: for length 3, t = 4 is 1 past the peak and gives 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// From 350 to 10 the raw -340 repeats to 20; from 10 to 350 it is 340, which becomes -20. Exactly
// 180 stays positive.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped back: halfway from 350 to 10 is 360, not 0.
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta so that the step takes the short way round: from 350 towards 10 by 5
    // gives 355. Once within reach, the line above returns target as given, so the value can jump
    // from near 370 to 10.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3, flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The caller must keep currentVelocity between calls and pass it back, since it carries the motion
// from one frame to the next.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then shifted to match, which is why
    // the real one was saved in originalTo.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

// The tolerance grows with the inputs, about 0.001 near 1000. The Epsilon term keeps it above
// zero, so that 0 compares equal to 0 under the strict less-than.
bool Mathf::Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }

float Mathf::Floor(float f) { return std::floor(f); }

float Mathf::Round(float f) {
    double d = f;
    double lower = std::floor(d);
    double diff = d - lower;
    if (diff < 0.5) return static_cast<float>(lower);
    if (diff > 0.5) return static_cast<float>(lower + 1.0);
    // Only exact ties get here, and the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and -2.5
    // gives -2.
    return static_cast<float>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
}

int Mathf::FloorToInt(float f) { return ToIntLikeRuntime(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return ToIntLikeRuntime(std::ceil(static_cast<double>(f))); }
int Mathf::RoundToInt(float f) { return ToIntLikeRuntime(Round(f)); }

float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Log(float f, float base) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
}
float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // The next power, 2^31, does not fit in an int, so larger values get 2^30, which is below
    // them.
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting 1 first lets exact powers map to themselves. The shifts then fill every bit
    // below the highest: 37 becomes 36, then 63, and the final + 1 gives 64.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    // For 12 the candidates 8 and 16 are equally far, and the strict comparison picks 16. Zero and
    // negative values give 0.
    return value - prev < next - value ? prev : next;
}

float Mathf::PerlinNoise(float x, float y) {
    // Infinity and NaN have no cell, and casting the resulting NaN to int would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(static_cast<double>(x));
    double fy = std::floor(static_cast<double>(y));
    // Only the low 8 bits of the cell matter; fmod keeps huge inputs away from an overflowing int cast.
    int xi = static_cast<int>(std::fmod(fx, 256.0)) & 255;
    // fmod keeps the sign, so the mask is what moves negative cells into range: -1 becomes 255.
    int yi = static_cast<int>(std::fmod(fy, 256.0)) & 255;
    double xf = static_cast<double>(x) - fx;
    double yf = static_cast<double>(y) - fy;
    double u = Fade(xf);
    double v = Fade(yf);
    // Hashes the four cell corners, x first and then y; the second letter of each name marks the
    // upper row, the first the right column.
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    double x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1.0, yf) - Grad(aa, xf, yf));
    double x2 = Grad(ab, xf, yf - 1.0) + u * (Grad(bb, xf - 1.0, yf - 1.0) - Grad(ab, xf, yf - 1.0));
    double n = x1 + v * (x2 - x1);
    // Maps noise around 0 to values around 0.5, with the clamp as the final bound. At whole-number
    // coordinates the offsets and weights are 0, so the result is exactly 0.5.
    return Clamp01(static_cast<float>(n * 0.5 + 0.5));
}

}  // namespace engine
