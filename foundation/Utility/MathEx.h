#pragma once

#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace MyLib::Utility {

/// Angle and digit arithmetic and short number texts. Angles are in degrees; 0° points to +Y and angles
/// grow counter-clockwise.
class MathEx {
public:
    /// Into [-180, 180]; values already inside are returned as they are.
    static float NormalizedAngle(float value);
    static engine::Vector3 NormalizedAngle(const engine::Vector3& value);

    /// 0 for a (near) zero vector.
    static float VectorToAngle(const engine::Vector2& vec, float origin = 0.f);
    static float PointToAngle(const engine::Vector2& from, const engine::Vector2& to, float origin = 0.f);
    static engine::Vector2 AngleToVector(float angle, float distance = 1.f, float origin = 0.f);

    /// Decimal digits of value; 1 for every value below 10, negatives included.
    static int Digit(int value);

    /// "999", "1.5K", "2.5M", "1G".
    static std::string ValueToString(int value);
    /// Thousands grouped ("#,0").
    static std::string MoneyString(int value);

    /// A new list in random order: every element is keyed by a new unique identifier and sorted by it.
    template <class T>
    static std::vector<T> ShuffleList(const std::vector<T>& list) {
        std::vector<std::pair<std::array<uint8_t, 16>, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Guid guid = engine::Guid::NewGuid();
            std::array<uint8_t, 16> key;
            std::copy(std::begin(guid.bytes), std::end(guid.bytes), key.begin());
            keys.emplace_back(key, i);
        }
        std::sort(keys.begin(), keys.end());
        std::vector<T> out;
        out.reserve(list.size());
        for (auto& [key, index] : keys) out.push_back(list[index]);
        return out;
    }
};

}  // namespace MyLib::Utility
