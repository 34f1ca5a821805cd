#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_gone;

struct First final : EngineService {
    ~First() override { g_gone.push_back("first"); }
};
struct Second final : EngineService {
    ~Second() override {
        // Later services may still reach earlier ones while they go.
        g_gone.push_back(Engine::Current().ServiceIfAny<First>() ? "second, first still there" : "second alone");
    }
};

TEST(EngineServiceTest, EachEngineMakesItsOwnOnFirstUseAndDropsThemInReverseOrder) {
    g_gone.clear();
    {
        Engine a;
        EXPECT_EQ(a.ServiceIfAny<First>(), nullptr);
        First& first = a.Service<First>();
        Second& second = a.Service<Second>();
        EXPECT_EQ(&a.Service<First>(), &first);
        EXPECT_EQ(a.ServiceIfAny<Second>(), &second);
        {
            Engine b;
            EXPECT_EQ(b.ServiceIfAny<First>(), nullptr);
            EXPECT_NE(&b.Service<First>(), &first);
        }
        ASSERT_EQ(g_gone, std::vector<std::string>{"first"});
        EXPECT_EQ(&a.Service<First>(), &first);
        g_gone.clear();
    }
    EXPECT_EQ(g_gone, (std::vector<std::string>{"second, first still there", "first"}));
}

}  // namespace
