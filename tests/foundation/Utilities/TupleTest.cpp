/*
 * Tests tuples of two to four items that compare, hash, print and unpack by content. Equality goes
 * item by item and needs the same tuple type on both sides, with null equal only to null. The hash
 * folds the items in order with 32-bit wrapping. The small helper types replace item equality and
 * hashing with fixed answers, so that a result can come only from the tuple's own rules.
 */
#include "foundation/Utilities/Tuple.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Claims equality with everything, so that only the tuple's own null rule can tell items apart.
struct Agreeable {
    bool operator==(const Agreeable&) const { return true; }
};

// Hashes fixed, so that the combination can be checked by hand.
struct Hashed {
    int32_t hash;
    int32_t GetHashCode() const { return hash; }
    bool operator==(const Hashed& o) const { return hash == o.hash; }
};

TEST(Tuple, CreatedTuplesCompareByValue) {
    auto a = Tuple<>::Create(3, std::string("three"));
    auto b = Tuple<>::Create(3, std::string("three"));
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == Tuple<>::Create(3, std::string("four")));
    EXPECT_FALSE(a == Tuple<>::Create(4, std::string("three")));

    auto t3 = Tuple<>::Create(1, 2.5, std::string("x"));
    EXPECT_TRUE(t3 == Tuple<>::Create(1, 2.5, std::string("x")));
    EXPECT_FALSE(t3 == Tuple<>::Create(1, 2.5, std::string("y")));
    auto t4 = Tuple<>::Create(1, 2, 3, 4);
    EXPECT_TRUE(t4.Equals(Tuple<>::Create(1, 2, 3, 4)));
    EXPECT_FALSE(t4 == Tuple<>::Create(1, 2, 3, 5));
}

TEST(Tuple, HashCombinesItemsInOrder) {
    // Two items give 8993 + 23 * first + second, here 9018, while the swapped pair gives 9040.
    // Each further item multiplies the sum by 23 and adds its own hash, so a third item of 3 gives
    // 207417.
    EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2}).GetHashCode(), 8993 + 23 * 1 + 2);
    EXPECT_EQ(Tuple<>::Create(Hashed{2}, Hashed{1}).GetHashCode(), 8993 + 23 * 2 + 1);
    EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2}, Hashed{3}).GetHashCode(), (8993 + 23 + 2) * 23 + 3);
    EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2}, Hashed{3}, Hashed{4}).GetHashCode(),
              ((8993 + 23 + 2) * 23 + 3) * 23 + 4);
    // Wraps like 32-bit integers.
    const int32_t big = 2147483647;
    // The expected value is computed unsigned because signed overflow is undefined in C++. Modulo
    // 2^32 the sum comes to 8969.
    EXPECT_EQ(Tuple<>::Create(Hashed{big}, Hashed{big}).GetHashCode(),
              static_cast<int32_t>(8993u + 23u * static_cast<uint32_t>(big) + static_cast<uint32_t>(big)));
}

TEST(Tuple, NullItems) {
    using P = std::shared_ptr<Agreeable>;
    using PP = Tuple<P, P>;
    PP nulls(nullptr, nullptr);
    EXPECT_TRUE(nulls == PP(nullptr, nullptr));
    // Null items add 0 to the hash, and no item's hash method is needed.
    EXPECT_EQ(nulls.GetHashCode(), 8993);

    P x = std::make_shared<Agreeable>();
    P y = std::make_shared<Agreeable>();
    // Checked with the null on either side, since the rule must not depend on which tuple is
    // asked.
    EXPECT_FALSE(PP(nullptr, x) == PP(y, x));
    EXPECT_FALSE(PP(y, x) == PP(nullptr, x));

    using OI = Tuple<std::optional<int>, int>;
    EXPECT_TRUE(OI(std::nullopt, 1) == OI(std::nullopt, 1));
    EXPECT_FALSE(OI(std::nullopt, 1) == OI(0, 1));
    // A missing item and a plain 0 both add 0, so they share a hash although the check above keeps
    // them unequal.
    EXPECT_EQ(OI(std::nullopt, 0).GetHashCode(), 8993);
}

TEST(Tuple, EqualsIsFalseForOtherTypesAndNull) {
    const auto ints = Tuple<>::Create(1, std::string("a"));
    // The contents match, but one item type differs, and that alone makes Equals false.
    const Tuple<int, std::optional<std::string>> other(1, std::string("a"));
    EXPECT_FALSE(ints.Equals(other));
    EXPECT_FALSE(ints.Equals(static_cast<const Tuple<int, std::string>*>(nullptr)));
    EXPECT_FALSE(Tuple<>::Create(1, 2, 3).Equals(static_cast<const Tuple<int, int, int>*>(nullptr)));
    EXPECT_FALSE(Tuple<>::Create(1, 2, 3, 4).Equals(Tuple<>::Create(1, 2, 3)));
    EXPECT_FALSE(Tuple<>::Create(1, 2, 3, 4).Equals(nullptr));
}

TEST(Tuple, Text) {
    EXPECT_EQ(Tuple<>::Create(3, 4).ToString(), "Tuple(3, 4)");
    EXPECT_EQ(Tuple<>::Create(std::string("a"), 2.5f).ToString(), "Tuple(a, 2.5)");
    int five = 5;
    // Pointers and optionals print what they hold, and a null one prints as nothing between the
    // separators.
    EXPECT_EQ((Tuple<const char*, int*>(nullptr, &five).ToString()), "Tuple(, 5)");
    EXPECT_EQ((Tuple<std::optional<int>, std::shared_ptr<int>>(std::nullopt, std::make_shared<int>(7)).ToString()),
              "Tuple(, 7)");
}

TEST(Tuple, Unpacking) {
    const auto t = Tuple<>::Create(1, std::string("two"), 3.5, 'c');
    int a = 0;
    std::string b;
    double c = 0;
    char d = 0;
    Tuple<>::Unpack(t, a, b, c, d);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, "two");
    EXPECT_EQ(c, 3.5);
    EXPECT_EQ(d, 'c');

    int x = 0, y = 0, z = 0;
    Tuple<>::Unpack(Tuple<>::Create(7, 8), x, y);
    EXPECT_EQ(x + y, 15);
    Tuple<>::Unpack(Tuple<>::Create(1, 2, 3), x, y, z);
    // Weighting by place value shows the order as well as the values; the sum above would not
    // notice a swap.
    EXPECT_EQ(x * 100 + y * 10 + z, 123);

    std::string seen;
    t.Unpack([&](int i, const std::string& s, double, char ch) { seen = std::to_string(i) + s + ch; });
    EXPECT_EQ(seen, "1twoc");
    // An empty std::function throws when called, and Unpack lets that exception through.
    std::function<void(int, int)> none;
    EXPECT_THROW(Tuple<>::Create(1, 2).Unpack(none), std::bad_function_call);
}

}  // namespace
