#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ContentTestTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace ctest {

inline const std::string kFixtures = "tests/engine/content/fixtures";

/// A folder of content files written by a test, removed afterwards.
class TempContent : public engine::testing::TempDir {
public:
    TempContent() : TempDir("content-test") {}

    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

/// A test engine with the test types registered, the "Unit" layer named and the fixtures mounted.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        engine::Layers::SetName(8, "Unit");
        Unit::WakeLog().clear();
        auto errors = engine::Content::Mount(kFixtures);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    engine::testing::TestEngine test;
};

}  // namespace ctest
