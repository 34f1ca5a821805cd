#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace MyLib::Utility {

/// A seeded stream of draws from the engine's shared generator that leaves the shared sequence as it was:
/// each draw installs the stream's own state, draws, keeps the advanced state and puts the shared one back.
class MyRandom {
public:
    explicit MyRandom(uint32_t seed);

    /// [min, max).
    int Range(int min, int max);
    /// [min, max], both ends included.
    float Range(float min, float max);

    /// A new list ordered by one [0, 1] draw per element, in sequence order; equal draws keep their order.
    template <class Sequence>
    auto ShuffleList(const Sequence& list) {
        using T = std::remove_cvref_t<decltype(*std::begin(list))>;
        std::vector<std::pair<float, T>> keyed;
        for (const auto& item : list) keyed.emplace_back(Value(), item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(keyed.size());
        for (auto& entry : keyed) out.push_back(std::move(entry.second));
        return out;
    }

private:
    float Value();
    void SetMyState();
    void ResetState();

    engine::RandomGenerator::State _state{};
    engine::RandomGenerator::State _prevState{};
};

}  // namespace MyLib::Utility
