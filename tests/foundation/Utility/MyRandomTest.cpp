/*
 * Shows that a seeded stream is repeatable and independent of the engine's shared random sequence
 * in both directions. The tests run pairs with equal seeds, one disturbed and one not, and compare
 * the recorded draws. The last test checks the bounds of the range helpers over many draws.
 */
#include "foundation/Utility/MyRandom.h"

#include "foundation/Extensions/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MyLib::Utility::MyRandom;

TEST(MyRandom, SameSeedSameDrawsWhateverOthersDraw) {
    MyRandom a(99);
    MyRandom b(99);
    std::vector<int> fromA, fromB;
    for (int k = 0; k < 20; ++k) {
        fromA.push_back(a.Range(0, 1000));
        engine::Random::Range(0, 1000);  // other code drawing in between
        engine::Random::Value();
    }
    for (int k = 0; k < 20; ++k) fromB.push_back(b.Range(0, 1000));
    EXPECT_EQ(fromA, fromB);
    // Guards the comparison above against a generator that repeats one value, which would also
    // make the lists equal.
    EXPECT_NE(std::count(fromA.begin(), fromA.end(), fromA[0]), 20);
}

TEST(MyRandom, LeavesTheSharedSequenceAlone) {
    engine::Random::InitState(5);
    std::vector<float> plain;
    for (int k = 0; k < 10; ++k) plain.push_back(engine::Random::Value());

    // Resetting the same state replays the sequence, so a single shared draw taken by the stream
    // would shift the values that follow.
    engine::Random::InitState(5);
    MyRandom stream(123);
    std::vector<float> interleaved;
    for (int k = 0; k < 10; ++k) {
        float f = stream.Range(2.f, 3.f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 3.f);
        stream.ShuffleList(std::vector<int>{1, 2, 3});
        interleaved.push_back(engine::Random::Value());
    }
    EXPECT_EQ(plain, interleaved);
}

TEST(MyRandom, ShuffleListIsASeededPermutation) {
    const std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
    MyRandom a(7), b(7);
    auto shuffled = a.ShuffleList(list);
    EXPECT_EQ(shuffled, b.ShuffleList(list));
    std::vector<std::string> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // The input is already sorted, so sorting the shuffled copy must restore it if nothing was
    // lost or doubled.
    EXPECT_EQ(sorted, list);
    EXPECT_TRUE(a.ShuffleList(std::vector<int>{}).empty());
}

TEST(RandomExtensions, DrawsStayInTheirRanges) {
    engine::RandomGenerator rand(17);
    for (int k = 0; k < 1000; ++k) {
        float f = RandomExtensions::Range(rand, -2.f, 3.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
        int i = RandomExtensions::Range(rand, -2, 3);
        EXPECT_GE(i, -2);
        // The integer range excludes its upper bound, while the float range above may reach it.
        EXPECT_LT(i, 3);
        float u = RandomExtensions::NextFloat(rand);
        EXPECT_GE(u, 0.f);
        EXPECT_LE(u, 1.f);
    }
}

}  // namespace
