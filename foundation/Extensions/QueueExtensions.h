#pragma once

#include <cstddef>
#include <queue>
#include <utility>

class QueueExtensions {
public:
    /// Puts obj at the front of the queue (the next one out); the others keep their order behind it.
    template <class T, class Container, class U>
    static void EnqueueEnd(std::queue<T, Container>& queue, U&& obj) {
        size_t n = queue.size();
        queue.push(std::forward<U>(obj));
        for (size_t k = 0; k < n; ++k) {
            queue.push(std::move(queue.front()));
            queue.pop();
        }
    }
};
