#pragma once

#include <cstddef>
#include <iterator>

namespace MyLib::Extensions {

class ArrayExtensions {
public:
    /// Calls onLoop with every element, in index order.
    template <class Array, class Fn>
    static void ForEach(Array& source, Fn&& onLoop) {
        for (size_t i = 0; i < std::size(source); ++i) onLoop(source[i]);
    }
};

}  // namespace MyLib::Extensions
