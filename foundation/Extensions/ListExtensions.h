#pragma once

#include "foundation/Extensions/ChooseData.h"

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

/// Head and tail access, removal, shuffling and (weighted) random picks on lists, and polylines of points.
/// Access to an element of an empty list throws std::out_of_range. The overloads without a generator make a
/// freshly seeded one per call.
class ListExtensions {
public:
    template <class List>
    static decltype(auto) Head(List& list) {
        Check(!list.empty(), "Head of an empty list");
        return list.front();
    }
    template <class List>
    static decltype(auto) Front(List& list) {
        return Head(list);
    }
    template <class List>
    static decltype(auto) Back(List& list) {
        Check(!list.empty(), "Back of an empty list");
        return list.back();
    }
    template <class List>
    static decltype(auto) Last(List& list) {
        return Back(list);
    }

    template <class T>
    static std::vector<T> Tail(const std::vector<T>& list) {
        if (list.empty()) return {};
        return std::vector<T>(list.begin() + 1, list.end());
    }
    template <class T>
    static bool Empty(const std::vector<T>& list) {
        return list.empty();
    }

    template <class T, class U>
    static std::vector<T>& AddHead(std::vector<T>& list, U&& item) {
        list.insert(list.begin(), std::forward<U>(item));
        return list;
    }
    template <class T>
    static std::vector<T>& RemoveHead(std::vector<T>& list) {
        Check(!list.empty(), "RemoveHead of an empty list");
        list.erase(list.begin());
        return list;
    }
    template <class T>
    static std::vector<T>& RemoveLast(std::vector<T>& list) {
        Check(!list.empty(), "RemoveLast of an empty list");
        list.pop_back();
        return list;
    }
    template <class T>
    static T PopHead(std::vector<T>& list) {
        Check(!list.empty(), "PopHead of an empty list");
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }
    template <class T>
    static T PopLast(std::vector<T>& list) {
        Check(!list.empty(), "PopLast of an empty list");
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }
    template <class T>
    static T PopAt(std::vector<T>& list, int index) {
        Check(index >= 0 && static_cast<size_t>(index) < list.size(), "PopAt beyond the list");
        T item = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return item;
    }

    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        engine::RandomGenerator rand = NewGenerator();
        return Shuffle(list, rand);
    }
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::RandomGenerator& rand) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rand.Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
        return list;
    }

    /// An element of any indexable list.
    template <class List>
    static decltype(auto) RandomChoose(List& list) {
        engine::RandomGenerator rand = NewGenerator();
        return RandomChoose(list, rand);
    }
    template <class List>
    static decltype(auto) RandomChoose(List& list, engine::RandomGenerator& rand) {
        Check(!list.empty(), "RandomChoose from an empty list");
        return list[static_cast<size_t>(rand.Range(0, static_cast<int>(list.size())))];
    }

    /// count distinct slots in pick order; the whole list when it holds fewer, none for a count below 1.
    template <class T>
    static std::vector<T> RandomChoose(const std::vector<T>& list, int count) {
        engine::RandomGenerator rand = NewGenerator();
        return RandomChoose(list, count, rand);
    }
    template <class T>
    static std::vector<T> RandomChoose(const std::vector<T>& list, int count, engine::RandomGenerator& rand) {
        if (count < 1) return {};
        if (list.size() < static_cast<size_t>(count)) return list;
        std::vector<T> copy = list;
        std::vector<T> result;
        result.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            T picked = RandomChoose(copy, rand);
            copy.erase(std::find(copy.begin(), copy.end(), picked));
            result.push_back(std::move(picked));
        }
        return result;
    }

    /// Weighted choice over elements that point to ChooseData (raw or shared pointers): an element is
    /// chosen with the chance of its ratio in the total; null when no weight is above 0. A null element
    /// throws std::invalid_argument.
    template <class Sequence>
    static auto RandomChooseRatio(const Sequence& list) {
        engine::RandomGenerator rand = NewGenerator();
        return RandomChooseRatio(list, rand);
    }
    template <class Sequence>
    static auto RandomChooseRatio(const Sequence& list, engine::RandomGenerator& rand) {
        using Element = std::remove_cvref_t<decltype(*std::begin(list))>;
        float total = 0.f;
        for (const auto& item : list) total += Ratio(item);
        const auto r = static_cast<float>(total * rand.NextDouble());
        float sum = 0.f;
        for (const auto& item : list) {
            sum += Ratio(item);
            if (sum > r) return Element(item);
        }
        return Element{};
    }

    /// count weighted picks without putting back; the list as it is when it holds fewer than count. With no
    /// weight left a pick is null and removes nothing.
    template <class T>
    static std::vector<T> RandomChooseRatio(const std::vector<T>& list, int count) {
        engine::RandomGenerator rand = NewGenerator();
        return RandomChooseRatio(list, count, rand);
    }
    template <class T>
    static std::vector<T> RandomChooseRatio(const std::vector<T>& list, int count, engine::RandomGenerator& rand) {
        if (count > 0 && list.size() < static_cast<size_t>(count)) return list;
        std::vector<T> copy = list;
        std::vector<T> result;
        for (int k = 0; k < count; ++k) {
            T picked = RandomChooseRatio(copy, rand);
            if (picked) copy.erase(std::find(copy.begin(), copy.end(), picked));
            result.push_back(std::move(picked));
        }
        return result;
    }

    /// The polyline's length; 0 below two points.
    static float Length(const std::vector<engine::Vector3>& list) {
        float length = 0.f;
        for (size_t i = 1; i < list.size(); ++i) length += engine::Vector3::Distance(list[i - 1], list[i]);
        return length;
    }
    static engine::Vector3 Lerp(const std::vector<engine::Vector3>& list, float t) {
        return Lerp(list, Length(list), t);
    }
    /// The point at t × length along the polyline; throws std::runtime_error when that lies beyond its end.
    static engine::Vector3 Lerp(const std::vector<engine::Vector3>& list, float length, float t) {
        if (list.empty()) return engine::Vector3::Zero();
        if (t <= 0.f || list.size() == 1) return list.front();
        if (t >= 1.f) return list.back();
        float d = length * t;
        for (size_t i = 1; i < list.size(); ++i) {
            engine::Vector3 segment = list[i] - list[i - 1];
            float a = segment.Magnitude();
            if (d <= a) {
                engine::Vector3 direction = a < 0.00001f ? engine::Vector3::Zero() : segment / a;
                return list[i - 1] + direction * d;
            }
            d -= a;
        }
        throw std::runtime_error("ListExtensions::Lerp: the distance lies beyond the end of the points");
    }

private:
    static void Check(bool ok, const char* what) {
        if (!ok) throw std::out_of_range(what);
    }
    static engine::RandomGenerator NewGenerator() { return engine::RandomGenerator(std::random_device{}()); }

    template <class P>
    static float Ratio(const P& item) {
        if (!item) throw std::invalid_argument("RandomChooseRatio: a null element has no weight");
        const ChooseData& data = *item;
        return data.ratio;
    }
};
