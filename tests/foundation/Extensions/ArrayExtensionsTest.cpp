/*
 * Exercises the search, random choice and iteration helpers on arrays, vectors and empty input.
 * The expectations fix what callers get when nothing matches: index -1, a default value or an
 * empty list.
 */
#include "foundation/Extensions/ArrayExtensions.h"
#include "foundation/Extensions/MyLib/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using A = ArrayExtensions;

TEST(ArrayExtensions, Searches) {
    // The value 8 stands at indexes 1 and 3, so a search from the front and one from the back give
    // different answers.
    const std::array<int, 6> values{5, 8, 3, 8, 1, 9};
    auto isEight = [](int v) { return v == 8; };
    auto isSeven = [](int v) { return v == 7; };
    EXPECT_TRUE(A::Exists(values, isEight));
    EXPECT_FALSE(A::Exists(values, isSeven));
    EXPECT_EQ(A::FindIndex(values, isEight), 1);
    EXPECT_EQ(A::FindLastIndex(values, isEight), 3);
    EXPECT_EQ(A::FindIndex(values, isSeven), -1);
    EXPECT_EQ(A::FindLastIndex(values, isSeven), -1);
    EXPECT_EQ(A::Find(values, [](int v) { return v > 5; }), 8);
    EXPECT_EQ(A::FindLast(values, [](int v) { return v < 5; }), 1);
    // A failed Find on ints returns 0, which looks the same as a found 0; callers that must tell
    // them apart need Exists or FindIndex.
    EXPECT_EQ(A::Find(values, isSeven), 0);
    EXPECT_EQ(A::FindAll(values, [](int v) { return v > 4; }), (std::vector<int>{5, 8, 8, 9}));
    EXPECT_TRUE(A::FindAll(values, isSeven).empty());

    std::string goal = "goal";
    // The predicate also sees null elements, so it has to test the pointer before reading through
    // it.
    const std::vector<const std::string*> markers{nullptr, &goal};
    EXPECT_EQ(A::Find(markers, [](const std::string* s) { return s && *s == "goal"; }), &goal);
    EXPECT_EQ(A::Find(markers, [](const std::string* s) { return s && *s == "start"; }), nullptr);
    EXPECT_EQ(A::FindLastIndex(std::vector<int>{}, isEight), -1);
}

TEST(ArrayExtensions, RandomChooseUsesTheSharedGenerator) {
    const std::vector<std::string> names{"a", "b", "c", "d"};
    engine::Random::InitState(42);
    std::vector<std::string> first;
    for (int k = 0; k < 10; ++k) first.push_back(A::RandomChoose(names));
    // Seeding again with the same number must replay the same ten choices, which shows that this
    // overload draws from the shared generator.
    engine::Random::InitState(42);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(A::RandomChoose(names), first[static_cast<size_t>(k)]);

    engine::RandomGenerator rand(1);
    std::vector<int> counts(4);
    for (int k = 0; k < 400; ++k) ++counts[static_cast<size_t>(A::RandomChoose(names, rand)[0] - 'a')];
    // An even spread would give about 100 each; 60 leaves wide room for chance.
    for (int c : counts) EXPECT_GT(c, 60);

    std::vector<int> empty;
    EXPECT_THROW(A::RandomChoose(empty), std::out_of_range);
}

TEST(ArrayExtensions, ForEachVisitsInIndexOrder) {
    std::vector<int> values{3, 1, 2};
    std::vector<int> seen;
    // Elements come by reference, so the factor of ten lands in the vector itself.
    MyLib::Extensions::ArrayExtensions::ForEach(values, [&](int& v) {
        seen.push_back(v);
        v *= 10;
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(values, (std::vector<int>{30, 10, 20}));
}

}  // namespace
