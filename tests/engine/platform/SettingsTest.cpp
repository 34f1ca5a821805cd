#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

const char* kGood = R"({
    "productName": "Prison",
    "version": "1.2.3",
    "firstScene": "Main",
    "physicsStep": 0.01,
    "layers": ["Default", "TransparentFX", "", "", "Water", "UI", "", "", "Wall", "Unit"],
    "ignoredLayerCollisions": [["Wall", "Unit"], [9, 9]],
    "values": {"recordKey": "0123456789abcdef", "fps": 60, "ntp": "ntp.example"}
})";

TEST(SettingsTest, ReadsEveryValueAndAppliesThemToTheEngine) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kGood, "settings.json").empty());
    EXPECT_EQ(s.ProductName(), "Prison");
    EXPECT_EQ(s.Version(), "1.2.3");
    EXPECT_EQ(s.FirstScene(), "Main");
    EXPECT_EQ(s.LayerNames()[8], "Wall");
    EXPECT_FALSE(s.LayersCollide(8, 9));
    EXPECT_FALSE(s.LayersCollide(9, 8));
    EXPECT_FALSE(s.LayersCollide(9, 9));
    EXPECT_TRUE(s.LayersCollide(0, 9));
    EXPECT_EQ(s.Get("recordKey"), "0123456789abcdef");
    EXPECT_EQ(s.Get("fps"), "60");
    EXPECT_EQ(s.Get("absent"), std::nullopt);

    engine::testing::TestEngine test;
    std::string product = PersistentData::ProductName();
    s.Apply(&test.Get());
    EXPECT_EQ(Layers::NameToLayer("Unit"), 9);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), -1) << "the settings name every layer";
    EXPECT_FALSE(Layers::Collide(8, 9));
    EXPECT_FLOAT_EQ(test.Get().GetClock().fixedDelta, 0.01f);
    EXPECT_EQ(PersistentData::ProductName(), "Prison");
    PersistentData::SetProductName(product);
    Layers::ResetToDefaults();
}

TEST(SettingsTest, ABadFileReportsEveryProblemAndChangesNothing) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kGood, "settings.json").empty());
    auto errors = s.LoadText(R"({"productName": "", "version": "1", "physicsStep": -1,
        "layers": ["Default", "Default"], "ignoredLayerCollisions": [["Default", "Nope"]], "colour": 1})",
                             "content/settings.json");
    ASSERT_EQ(errors.size(), 6u);
    for (auto& e : errors) EXPECT_EQ(e.rfind("content/settings.json: ", 0), 0u) << e;
    EXPECT_NE(errors[0].find("\"productName\" must be a non-empty string"), std::string::npos);
    EXPECT_NE(errors[1].find("missing \"firstScene\""), std::string::npos);
    EXPECT_NE(errors[2].find("\"physicsStep\""), std::string::npos);
    EXPECT_NE(errors[3].find("used twice"), std::string::npos);
    EXPECT_NE(errors[4].find("unknown layer"), std::string::npos);
    EXPECT_NE(errors[5].find("unknown key \"colour\""), std::string::npos);
    EXPECT_EQ(s.ProductName(), "Prison");
    EXPECT_FALSE(s.LoadText("{", "x.json").empty());
    EXPECT_FALSE(s.LoadText("[1e309]", "x.json").empty()) << "a number out of range is a parse error too";
    auto wrongShapes = s.LoadText(R"({"values": [1], "ignoredLayerCollisions": {"a": 1}})", "x.json");
    EXPECT_NE(std::find_if(wrongShapes.begin(), wrongShapes.end(),
                           [](auto& e) { return e.find("\"values\" must be an object") != std::string::npos; }),
              wrongShapes.end());
}

TEST(SettingsTest, TheShippedSettingsLoad) {
    Settings s;
    auto errors = s.Load("content/settings.json");
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_FLOAT_EQ(s.PhysicsStep(), 0.02f);
    EXPECT_EQ(s.FirstScene(), "Main");
    ASSERT_TRUE(s.Get("recordKey"));
    EXPECT_EQ(s.Get("recordKey")->size(), 16u);
}

}  // namespace
