/*
 * Pins helpers over std::vector: reading and removing ends, shuffling, random picks with and
 * without weights, and measuring and walking a polyline. Tests whose result hangs on chance pass
 * their own seeded generator, so a run can be repeated. The weighted picks take the weight from
 * the ChooseData base of the elements.
 */
#include "foundation/Extensions/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using L = ListExtensions;
using engine::Vector3;

// An element with a weight. ratio belongs to the base, so it is assigned in the body, as an
// initialiser list can't name a base's member.
struct Weighted : ChooseData {
    Weighted(std::string n, float r) : name(std::move(n)) { ratio = r; }
    std::string name;
};

TEST(ListExtensions, EndsAndRemovals) {
    std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(L::Head(list), 1);
    EXPECT_EQ(L::Front(list), 1);
    EXPECT_EQ(L::Back(list), 4);
    EXPECT_EQ(L::Last(list), 4);
    L::Last(list) = 5;  // a reference into the list
    EXPECT_EQ(list.back(), 5);
    EXPECT_EQ(L::Tail(list), (std::vector<int>{2, 3, 5}));
    // Tail of an empty list is an empty list, whereas Head and Last throw.
    EXPECT_TRUE(L::Tail(std::vector<int>{}).empty());

    // The list is changed in place and returned by reference, so calls can be chained.
    EXPECT_EQ(&L::AddHead(list, 0), &list);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(L::PopHead(list), 0);
    EXPECT_EQ(L::PopLast(list), 5);
    // With both ends gone the list is {1, 2, 3}, so index 1 takes out the 2.
    EXPECT_EQ(L::PopAt(list, 1), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
    L::RemoveHead(list);
    L::RemoveLast(list);
    EXPECT_TRUE(L::Empty(list));
}

TEST(ListExtensions, EmptyListAccessThrows) {
    std::vector<int> empty;
    // Wrapping the calls as void functions lets one loop check functions of different return
    // types.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Head", [&] { L::Head(empty); }},
        {"Last", [&] { L::Last(empty); }},
        {"RemoveHead", [&] { L::RemoveHead(empty); }},
        {"RemoveLast", [&] { L::RemoveLast(empty); }},
        {"PopHead", [&] { L::PopHead(empty); }},
        {"PopLast", [&] { L::PopLast(empty); }},
        {"PopAt", [&] { L::PopAt(empty, 0); }},
        {"RandomChoose", [&] { L::RandomChoose(empty); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), std::out_of_range);
    }
    std::vector<int> two{1, 2};
    EXPECT_THROW(L::PopAt(two, 2), std::out_of_range);
    EXPECT_THROW(L::PopAt(two, -1), std::out_of_range);
    // A refused index leaves the list as it was.
    EXPECT_EQ(two.size(), 2u);
}

TEST(ListExtensions, ShuffleReachesEveryOrderEvenly) {
    engine::RandomGenerator rand(7);
    std::map<std::vector<int>, int> seen;
    for (int k = 0; k < 6000; ++k) {
        // A fresh list per round makes the rounds comparable: each shuffle starts from the same
        // order.
        std::vector<int> list{1, 2, 3};
        EXPECT_EQ(&L::Shuffle(list, rand), &list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 6000 rounds over 6 orders make 1000 expected per order, with a standard deviation of about
    // 29, so 850 leaves room for chance.
    for (const auto& [order, count] : seen) EXPECT_GT(count, 850);
}

TEST(ListExtensions, RandomChooseCount) {
    engine::RandomGenerator rand(3);
    const std::vector<int> three{4, 5, 6};
    EXPECT_TRUE(L::RandomChoose(three, 0, rand).empty());
    EXPECT_TRUE(L::RandomChoose(three, -2, rand).empty());
    // A count above the size returns the list in its own order. With a count equal to the size the
    // order is left open, hence the sort below.
    EXPECT_EQ(L::RandomChoose(three, 5, rand), three);
    for (int k = 0; k < 50; ++k) {
        auto all = L::RandomChoose(three, 3, rand);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, three);
    }
    // Equal values count once each: a pick removes only the first equal element.
    auto picks = L::RandomChoose(std::vector<int>{1, 1, 2}, 3, rand);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int>{1, 1, 2}));
}

TEST(ListExtensions, WeightedChoiceFollowsTheRunningSum) {
    auto a = std::make_shared<Weighted>("a", 1.f);
    auto b = std::make_shared<Weighted>("b", 0.f);
    auto c = std::make_shared<Weighted>("c", 3.f);
    const std::vector<std::shared_ptr<Weighted>> list{a, b, c};
    engine::RandomGenerator rand(11);
    int firsts = 0;
    for (int k = 0; k < 2000; ++k) {
        // The copy draws the same number that the chooser is about to draw, so the expected pick
        // can be worked out. The weights add up to 4: below 1 falls to a, the rest to c, and b has
        // a share of no width.
        engine::RandomGenerator probe = rand;
        float r = static_cast<float>(4.f * probe.NextDouble());
        auto chosen = L::RandomChooseRatio(list, rand);
        EXPECT_EQ(chosen, r < 1.f ? a : c) << "r = " << r;
        firsts += chosen == a;
    }
    // a holds 1 of the total weight of 4, hence a quarter of the picks.
    EXPECT_NEAR(firsts / 2000.0, 0.25, 0.05);

    const std::vector<Weighted*> raw{a.get(), b.get()};
    EXPECT_EQ(L::RandomChooseRatio(raw, rand), a.get());

    // With no weight in the list there is nothing to pick, so the result is null and not some
    // element. A null element, in contrast, is an error.
    const std::vector<std::shared_ptr<Weighted>> zeros{b, b};
    EXPECT_EQ(L::RandomChooseRatio(zeros, rand), nullptr);
    EXPECT_EQ(L::RandomChooseRatio(std::vector<Weighted*>{}, rand), nullptr);
    EXPECT_THROW(L::RandomChooseRatio(std::vector<Weighted*>{a.get(), nullptr}, rand), std::invalid_argument);
}

TEST(ListExtensions, WeightedChoiceOfSeveral) {
    auto a = std::make_shared<Weighted>("a", 1.f);
    auto b = std::make_shared<Weighted>("b", 0.f);
    auto c = std::make_shared<Weighted>("c", 3.f);
    const std::vector<std::shared_ptr<Weighted>> list{a, b, c};
    engine::RandomGenerator rand(5);
    // Asking for more than there is skips the draw: the list comes back in its order, b with its
    // weight of 0 included.
    EXPECT_EQ(L::RandomChooseRatio(list, 5, rand), list);
    for (int k = 0; k < 20; ++k) {
        auto two = L::RandomChooseRatio(list, 2, rand);
        ASSERT_EQ(two.size(), 2u);
        // No putting back, and the weight-0 element never comes up while weight is left.
        EXPECT_NE(two[0], two[1]);
        EXPECT_TRUE(std::find(two.begin(), two.end(), b) == two.end());
    }
    // Once the weight is used up, the picks are null and remove nothing.
    auto three = L::RandomChooseRatio(list, 3, rand);
    ASSERT_EQ(three.size(), 3u);
    // a and c are gone after two picks, which leaves b and a weight of 0.
    EXPECT_EQ(three[2], nullptr);
    EXPECT_TRUE(L::RandomChooseRatio(list, 0, rand).empty());
}

TEST(ListExtensions, PolylineLengthAndLerp) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    EXPECT_FLOAT_EQ(L::Length(points), 3.f);
    EXPECT_FLOAT_EQ(L::Length({{1, 1, 1}}), 0.f);
    // The segments are 1 and 2 long, 3 in total. Half of that is 1.5: the whole first segment and
    // 0.5 into the second.
    EXPECT_TRUE(Vector3::Equals(L::Lerp(points, 0.5f), {1, 0.5f, 0}));
    EXPECT_TRUE(Vector3::Equals(L::Lerp(points, 0.f), {0, 0, 0}));
    EXPECT_TRUE(Vector3::Equals(L::Lerp(points, 1.f), {1, 2, 0}));
    EXPECT_TRUE(Vector3::Equals(L::Lerp(points, -3.f), {0, 0, 0}));
    // No points give the zero vector, while a single point is returned for any ratio tried here.
    EXPECT_TRUE(Vector3::Equals(L::Lerp({}, 0.5f), Vector3::Zero()));
    EXPECT_TRUE(Vector3::Equals(L::Lerp({{2, 3, 4}}, 0.5f), {2, 3, 4}));
    // A repeated point is a segment of no length, passed over.
    EXPECT_TRUE(Vector3::Equals(L::Lerp({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 0.5f), {1, 0, 0}));
    // Both points coincide, so there is no length to walk and the start is returned.
    const Vector3 atStart = L::Lerp({{1, 0, 0}, {1, 0, 0}}, 0.5f);
    EXPECT_TRUE(Vector3::Equals(atStart, {1, 0, 0}));
    EXPECT_THROW(L::Lerp(points, 10.f, 0.5f), std::runtime_error);
}

}  // namespace
