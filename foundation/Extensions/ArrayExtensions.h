/*
 * Searches an indexable sequence with a caller's predicate, or picks one element by a random
 * index. Find and FindLast rest on the index searches and turn -1 into a default-constructed
 * element, while Exists only tests the sign of the index. FindAll walks the whole sequence and
 * keeps the matches in their order.
 */
#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

/// Searches and random picks over arrays (any indexable sequence). A search that finds nothing gives the
/// element type's default value (null for pointers) or -1; a pick from an empty array throws std::out_of_range.
class ArrayExtensions {
    // The element type without const or reference, so that results can be held by value.
    template <class Array>
    using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<const Array&>()))>;

public:
    /// From the engine's shared generator.
    template <class Array>
    static decltype(auto) RandomChoose(Array& array) {
        return RandomChoose(array, engine::Random::Shared());
    }
    template <class Array>
    static decltype(auto) RandomChoose(Array& array, engine::RandomGenerator& rand) {
        if (std::size(array) == 0) throw std::out_of_range("RandomChoose from an empty array");
        // Returned through decltype(auto), so for a vector or plain array the caller gets a
        // reference into the array, not a copy.
        return array[static_cast<size_t>(rand.Range(0, static_cast<int>(std::size(array))))];
    }

    template <class Array, class Predicate>
    static bool Exists(const Array& array, Predicate predicate) {
        return FindIndex(array, predicate) >= 0;
    }
    template <class Array, class Predicate>
    static auto Find(const Array& array, Predicate predicate) {
        int i = FindIndex(array, predicate);
        // A match that itself equals the default value looks the same as no match; FindIndex tells
        // them apart.
        return i < 0 ? Element<Array>{} : array[static_cast<size_t>(i)];
    }
    template <class Array, class Predicate>
    static std::vector<Element<Array>> FindAll(const Array& array, Predicate predicate) {
        std::vector<Element<Array>> found;
        for (const auto& item : array) {
            if (predicate(item)) found.push_back(item);
        }
        return found;
    }
    template <class Array, class Predicate>
    static int FindIndex(const Array& array, Predicate predicate) {
        for (size_t i = 0; i < std::size(array); ++i) {
            if (predicate(array[i])) return static_cast<int>(i);
        }
        return -1;
    }
    template <class Array, class Predicate>
    static auto FindLast(const Array& array, Predicate predicate) {
        int i = FindLastIndex(array, predicate);
        return i < 0 ? Element<Array>{} : array[static_cast<size_t>(i)];
    }
    template <class Array, class Predicate>
    static int FindLastIndex(const Array& array, Predicate predicate) {
        // Tests i before lowering it, so size 3 visits 2, 1, 0 and an empty array never indexes
        // with a wrapped value.
        for (size_t i = std::size(array); i-- > 0;) {
            if (predicate(array[i])) return static_cast<int>(i);
        }
        return -1;
    }
};
