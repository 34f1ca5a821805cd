/*
 * Pins two container helpers: putting an item at the front of a std::queue and looking up a key
 * with a fallback. The lookup is tried on an ordered and an unordered map.
 */
#include "foundation/Extensions/DictionaryExtensions.h"
#include "foundation/Extensions/QueueExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// std::queue can't be iterated, so its contents are read by popping. The parameter is a copy,
// which leaves the caller's queue intact.
std::vector<std::string> Drain(std::queue<std::string> q) {
    std::vector<std::string> out;
    for (; !q.empty(); q.pop()) out.push_back(q.front());
    return out;
}

TEST(QueueExtensions, EnqueueEndPutsTheItemNextOut) {
    std::queue<std::string> q;
    q.push("a");
    q.push("b");
    // "x" overtakes the waiting items, which keep their own order behind it.
    QueueExtensions::EnqueueEnd(q, "x");
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"x", "a", "b"}));

    std::queue<std::string> empty;
    QueueExtensions::EnqueueEnd(empty, "x");
    EXPECT_EQ(Drain(empty), (std::vector<std::string>{"x"}));
}

TEST(DictionaryExtensions, GetOrDefault) {
    const std::map<std::string, int> map{{"a", 1}, {"zero", 0}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(map, "a", 7), 1);
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(map, "zero", 7), 0);  // a stored default-like value still counts
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(map, "b", 7), 7);
    const std::unordered_map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(names, 2, "none"), "none");
}

}  // namespace
