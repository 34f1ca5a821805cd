#pragma once

// Types and set-up shared by the loader tests: the content under tests/framework/fixtures names these types.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"
#include "framework/MasterData/BaseMasterData.h"
#include "framework/MasterData/BaseMasterFile.h"

namespace loaders_test {

inline const std::string kFixtures = "tests/framework/fixtures";

struct Record : MyLib::MasterData::BaseMasterData {
    std::string _pf;
};

class StageTable : public MyLib::MasterData::BaseMasterFile<Record> {
    ENGINE_TYPE_NAME("Tests.Loaders.StageTable")
};

/// A second table type over the same records.
class ItemTable : public MyLib::MasterData::BaseMasterFile<Record> {
    ENGINE_TYPE_NAME("Tests.Loaders.ItemTable")
};

class Params : public engine::DataAsset {
    ENGINE_TYPE_NAME("Tests.Loaders.Params")
public:
    float _speed = 0;
};

class Probe : public engine::Behaviour {
    ENGINE_TYPE_NAME("Tests.Loaders.Probe")
public:
    std::string _label;
    int wakes = 0;
    void Wake() override { ++wakes; }
};

/// A test engine with the loader fixtures mounted.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto errors = engine::Content::Mount(kFixtures);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    engine::testing::TestEngine test;
};

}  // namespace loaders_test
