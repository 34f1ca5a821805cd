/*
 * Checks that the table of 2000 first names is fully filled and that a random name is one uniform
 * pick from it.
 */
#include "foundation/Utilities/PersonalNameList.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

using Nobri::Utilities::PersonalNameList;

TEST(PersonalNameList, EverySlotHoldsAFirstName) {
    const std::regex form("[A-Z][a-z]{1,10}");
    const auto& names = PersonalNameList::USNameList();
    ASSERT_EQ(names.size(), 2000u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(std::regex_match(names[i].begin(), names[i].end(), form)) << "slot " << i << ": " << names[i];
    }
}

TEST(PersonalNameList, RandomNameIsTheSlotOfOneSharedDraw) {
    const auto& names = PersonalNameList::USNameList();
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        int slot = engine::Random::Range(0, 2000);
        // Seeding again replays the same draw inside RandomName, so a second draw or another range
        // there would break the match.
        engine::Random::InitState(seed);
        std::string name = PersonalNameList::RandomName();
        EXPECT_EQ(name, names[static_cast<size_t>(slot)]);
        seen.insert(name);
    }
    // 300 draws from 2000 slots hit about 279 different ones, so 250 leaves room for repeats.
    EXPECT_GT(seen.size(), 250u);
}

}  // namespace
