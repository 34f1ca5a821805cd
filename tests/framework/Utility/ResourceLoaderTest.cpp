#include "framework/Utility/ResourceLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/render/Sprite.h"
#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

using engine::Content;
using MyLib::Utility::LoadResourceInfo;
using MyLib::Utility::ResourceLoader;
using MyLib::Utility::ResourceType;

const std::string kStage1 = "Stages/Stage1.prefab";
const std::string kStage2 = "Stages/Stage2.prefab";
const std::string kStage3 = "Stages/Stage3.prefab";

class ResourceLoaderTest : public LoaderTest {
protected:
    /// Loads the names as templates and runs frames until the batch has called back.
    void LoadTemplates(const std::vector<std::string>& names) {
        std::vector<LoadResourceInfo> list;
        for (const auto& n : names) list.emplace_back(n, ResourceType::Template);
        bool done = false;
        loader.Load(list, [&] { done = true; });
        ASSERT_TRUE(test.RunUntil([&] { return done; }, 10));
    }

    ResourceLoader loader;
};

TEST_F(ResourceLoaderTest, Load_TwoNames_CallsBackOnceWhenBothAreCached) {
    int calls = 0;
    bool bothCachedAtCallback = false;
    loader.Load({{kStage1, ResourceType::Template}, {kStage2, ResourceType::Template}}, [&] {
        ++calls;
        bothCachedAtCallback = loader.GetTemplate(kStage1) && loader.GetTemplate(kStage2);
    });
    EXPECT_EQ(calls, 0) << "the catalog completes loads on a later frame";
    test.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bothCachedAtCallback);
    EXPECT_EQ(loader.CachedKeys(), (std::vector<std::string>{kStage1, kStage2}));
}

TEST_F(ResourceLoaderTest, Load_AllCached_CallsBackBeforeReturning) {
    LoadTemplates({kStage1, kStage2});
    int calls = 0;
    loader.Load({{kStage2, ResourceType::Template}, {kStage1, ResourceType::Template}}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loader.LoadAsync(kStage1, ResourceType::Template).has_value()) << "cached: no load starts";
}

TEST_F(ResourceLoaderTest, Load_SameNameTwiceBeforeItArrives_JoinsOneLoad) {
    int calls = 0;
    engine::Template* fromTyped = nullptr;
    loader.LoadTemplate(kStage1, [&](engine::Template* t) { fromTyped = t; });
    loader.Load({{kStage1, ResourceType::Template}, {kStage1, ResourceType::Template}}, [&] { ++calls; });
    test.RunFrames(3);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(fromTyped, nullptr);
    EXPECT_EQ(fromTyped, loader.GetTemplate(kStage1));
    EXPECT_EQ(loader.CachedKeys().size(), 1u);
}

TEST_F(ResourceLoaderTest, LoadAsync_KindOutsideTheEnumeration_StartsNothing) {
    EXPECT_FALSE(loader.LoadAsync(kStage1, static_cast<ResourceType>(5)).has_value());
    test.RunFrames(2);
    EXPECT_FALSE(loader.IsCached(kStage1));
}

TEST_F(ResourceLoaderTest, Get_AnswersOnlyForTheCachedKind) {
    loader.LoadSprite("Sprites/Icon");
    LoadTemplates({kStage1});
    EXPECT_NE(loader.GetSprite("Sprites/Icon"), nullptr);
    EXPECT_EQ(loader.GetTemplate("Sprites/Icon"), nullptr);
    EXPECT_EQ(loader.GetTexture("Sprites/Icon"), nullptr);
    EXPECT_EQ(loader.GetSprite(kStage1), nullptr);
    EXPECT_EQ(loader.GetTemplate("Stages/NotLoaded.prefab"), nullptr);
}

TEST_F(ResourceLoaderTest, FailedLoad_CachesEmpty_AndLaterLoadsAnswerAtOnce) {
    std::vector<engine::Template*> results;
    loader.LoadTemplate("Stages/Nope.prefab", [&](engine::Template* t) { results.push_back(t); });
    test.RunFrames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], nullptr);
    EXPECT_TRUE(loader.IsCached("Stages/Nope.prefab"));

    test.Logs().Clear();
    loader.LoadTemplate("Stages/Nope.prefab", [&](engine::Template* t) { results.push_back(t); });
    EXPECT_EQ(results.size(), 2u) << "answered from the cache, before returning";
    EXPECT_EQ(results[1], nullptr);
    test.RunFrames(2);
    EXPECT_FALSE(test.Logs().Contains("Cannot load")) << "no second load";
}

TEST_F(ResourceLoaderTest, Load_ByReference_IsCachedUnderTheGuid) {
    engine::Template* loaded = nullptr;
    loader.LoadTemplate(engine::AssetReference("5a1e0001"), [&](engine::Template* t) { loaded = t; });
    test.RunFrames(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Address(), kStage1);
    EXPECT_EQ(ResourceLoader::GetKey(engine::AssetReference("5a1e0001")), "5a1e0001");
    EXPECT_EQ(loader.CachedKeys(), std::vector<std::string>{"5a1e0001"});
    EXPECT_EQ(loader.GetTemplate(std::string("5a1e0001")), loaded) << "the key is the GUID text";
}

TEST_F(ResourceLoaderTest, Unload_KeepsTheListedAndReleasesTheRest) {
    struct Case {
        const char* name;
        std::vector<LoadResourceInfo> keep;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"one of three kept", {{kStage2, ResourceType::Template}}, {kStage2}},
        // The kind of a keep entry is not compared, and names that are not cached are ignored.
        {"kind ignored", {{kStage3, ResourceType::Sprite}, {"Stages/Other.prefab", ResourceType::Template}}, {kStage3}},
        {"empty list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceLoader local;
        std::vector<LoadResourceInfo> all{
            {kStage1, ResourceType::Template}, {kStage2, ResourceType::Template}, {kStage3, ResourceType::Template}};
        bool done = false;
        local.Load(all, [&] { done = true; });
        ASSERT_TRUE(test.RunUntil([&] { return done; }, 10));
        local.Unload(c.keep);
        EXPECT_EQ(local.CachedKeys(), c.kept);
        for (const auto& name : {kStage1, kStage2, kStage3}) {
            bool kept = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
            EXPECT_EQ(Content::IsInMemory(name), kept) << name;
            EXPECT_EQ(local.GetTemplate(name) != nullptr, kept) << name;
        }
    }
}

TEST_F(ResourceLoaderTest, UnloadAll_ReleasesEverything) {
    LoadTemplates({kStage1, kStage2});
    loader.UnloadAll();
    EXPECT_TRUE(loader.CachedKeys().empty());
    EXPECT_FALSE(Content::IsInMemory(kStage1));
    EXPECT_FALSE(Content::IsInMemory(kStage2));
}

TEST_F(ResourceLoaderTest, Destroyed_WhileLoading_CallsNothingBackAndKeepsNothing) {
    auto local = std::make_unique<ResourceLoader>();
    int calls = 0;
    local->Load({{kStage1, ResourceType::Template}}, [&] { ++calls; });
    local->LoadTemplate(kStage2, [&](engine::Template*) { ++calls; });
    local.reset();
    test.RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Content::IsInMemory(kStage1));
    EXPECT_FALSE(Content::IsInMemory(kStage2));
}

}  // namespace
}  // namespace loaders_test
