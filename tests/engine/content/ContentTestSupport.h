#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ContentTestTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/testing/TestEngine.h"

namespace ctest {

inline const std::string kFixtures = "tests/engine/content/fixtures";

/// A folder of content files written by a test, removed afterwards.
class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "content-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::string& Dir() const { return dir_; }

    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string dir_;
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
