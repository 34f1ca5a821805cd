/*
 * Follows an asset from load to release through the content system's handles. Load returns a
 * pending handle, a later frame or WaitForCompletion settles it and runs its callbacks, and
 * Release gives up its hold. Loads of one address share a single asset, which stays in memory
 * while a handle, or an instance whose fields point to it, still holds it. Other tests cover
 * failed loads, lookup by guid, loaders added at run time and the mounting of catalogs.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ContentLoaders.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using ctest::ContentTest;

namespace {

TEST_F(ContentTest, Load_CompletesOnALaterFrameAndSharesTheAssetBetweenLoads) {
    AssetHandle first = Content::Load("Units/Prisoner.prefab");
    int calls = 0;
    first.OnComplete([&](const AssetHandle& h) {
        ++calls;
        EXPECT_EQ(h.Status(), LoadStatus::Succeeded);
    });
    // Nothing is delivered inside Load itself, so a caller has time to add its callback before the
    // result arrives.
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(calls, 0);

    test.RunFrame();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(first.ResultAs<Template>(), nullptr);

    AssetHandle second = Content::Load("Units/Prisoner.prefab");
    EXPECT_FALSE(second.IsDone()) << "even a cached asset arrives on a later frame";
    test.RunFrame();
    EXPECT_EQ(second.Result(), first.Result());

    // Watches the asset without keeping it alive, which is how the test can see the moment it goes
    // away.
    Ptr<Object> asset(first.Result());
    EXPECT_TRUE(Content::IsInMemory("Params/Unit.asset")) << "what the template points to comes with it";
    first.Release();
    EXPECT_TRUE(asset) << "the second load still holds it";
    // A released handle gives up its result at once, even while another handle keeps the asset in
    // memory.
    EXPECT_EQ(first.Result(), nullptr);
    second.Release();
    EXPECT_FALSE(asset);
    EXPECT_EQ(Content::AssetsInMemory(), 0);
}

// This path returns a bare pointer and no handle, so there is nothing to release: the asset is
// still in memory three frames later. A missing address gives null and an error in the log.
TEST_F(ContentTest, LoadResource_LoadsAtOnceAndKeepsTheAsset) {
    Object* a = Content::LoadResource("Params/Unit.asset");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Content::LoadResource("Params/Unit.asset"), a);
    EXPECT_EQ(Content::LoadResource("AssetBundle/None/Missing"), nullptr);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "AssetBundle/None/Missing"));
    test.RunFrames(3);
    EXPECT_TRUE(Content::IsInMemory("Params/Unit.asset"));
}

TEST_F(ContentTest, LoadStartedInACallback_CompletesOnTheNextFrame) {
    AssetHandle inner;
    AssetHandle outer = Content::Load("Params/Unit.asset");
    // The inner load asks for an asset that has just arrived, yet it still waits for the next
    // frame. A chain of loads started from callbacks therefore moves on one step a frame.
    outer.OnComplete([&](const AssetHandle&) { inner = Content::Load("Params/Unit.asset"); });
    test.RunFrame();
    ASSERT_TRUE(inner.IsValid());
    EXPECT_FALSE(inner.IsDone());
    test.RunFrame();
    EXPECT_TRUE(inner.IsDone());
}

TEST_F(ContentTest, WaitForCompletion_CompletesAtOnceAndRunsTheCallbacks) {
    AssetHandle h = Content::Load("Params/Unit.asset");
    bool called = false;
    h.OnComplete([&](const AssetHandle&) { called = true; });
    auto* params = dynamic_cast<ctest::Params*>(h.WaitForCompletion());
    ASSERT_NE(params, nullptr);
    // The callback has run by the time WaitForCompletion returns, with no frame in between.
    EXPECT_TRUE(called);
    EXPECT_EQ(params->Name(), "Unit");
    EXPECT_FLOAT_EQ(params->_gravity, -9.5f);
    EXPECT_TRUE(Color::Equals(params->_tint, Color(1, 0, 0, 128.f / 255.f)));
    ASSERT_EQ(params->_rows.size(), 2u);
    EXPECT_EQ(params->_rows[1]._id, 2);
    EXPECT_EQ(params->_rows[1]._pf, "Stage2");
    bool late = false;
    h.OnComplete([&](const AssetHandle&) { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
    test.RunFrame();
    h.Release();
}

TEST_F(ContentTest, BoundHandle_IsReleasedWhenItsObjectIsDestroyed) {
    SceneObject* owner = SceneObject::Create("Owner");
    AssetHandle a = Content::Load("Params/Unit.asset");
    AssetHandle b = Content::Load("Params/Unit.asset");
    // Two handles on one asset are bound to the same owner. Both must be released with it, as
    // either one left over would keep the asset in memory.
    a.BindTo(*owner);
    b.BindTo(*owner);
    test.RunFrame();
    EXPECT_TRUE(Content::IsInMemory("Params/Unit.asset"));
    Destroy(owner);
    // Destroy is followed by a frame before the handles are checked, whereas DestroyImmediate in
    // the next test is checked straight away.
    test.RunFrame();
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    EXPECT_FALSE(Content::IsInMemory("Params/Unit.asset"));
}

TEST_F(ContentTest, Instance_KeepsTheAssetsItsFieldsPointToAfterTheTemplateIsReleased) {
    AssetHandle h = Content::Load("Units/Prisoner.prefab");
    // The wait comes first because ResultAs has nothing to give until the load is complete.
    SceneObject* copy = Instantiate(h.WaitForCompletion() ? h.ResultAs<Template>() : nullptr);
    h.Release();
    ASSERT_NE(copy, nullptr);
    // The template itself is gone, so from here only the instance's _params field keeps
    // Params/Unit.asset alive.
    EXPECT_FALSE(Content::IsInMemory("Units/Prisoner.prefab"));
    auto* unit = copy->GetComponent<ctest::Unit>();
    ASSERT_TRUE(unit->_params);
    EXPECT_EQ(unit->_params->Name(), "Unit");
    DestroyImmediate(copy);
    EXPECT_FALSE(Content::IsInMemory("Params/Unit.asset"));
}

TEST_F(ContentTest, FailedLoads_ReportTheAddressOnALaterFrame) {
    struct Case {
        AssetHandle handle;
        const char* expected;
    };
    // Four ways to fail: an unknown address, a scene loaded as an asset, an existing asset of
    // another kind than the one asked for, and an unknown guid. Even these stay pending until a
    // frame has run.
    Case cases[] = {
        {Content::Load("Nowhere"), "missing address"},
        {Content::Load("Main"), "is a scene"},
        {Content::Load("Params/Unit.asset", "template"), "not a template"},
        {Content::Load(AssetReference("no-such-guid")), "guid:no-such-guid"},
    };
    for (auto& c : cases) EXPECT_FALSE(c.handle.IsDone());
    test.RunFrame();
    for (auto& c : cases) {
        EXPECT_EQ(c.handle.Status(), LoadStatus::Failed) << c.expected;
        EXPECT_EQ(c.handle.Result(), nullptr);
        EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, c.expected)) << c.expected;
    }
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "\"Nowhere\""));
}

TEST_F(ContentTest, LoadByAssetReference_FindsTheEntryByGuid) {
    AssetHandle h = Content::Load(AssetReference("a1b2c3"));
    ASSERT_NE(h.WaitForCompletion(), nullptr);
    EXPECT_EQ(h.Result()->Name(), "Prisoner");
    EXPECT_EQ(h.Address(), "Units/Prisoner.prefab");
    h.Release();
}

TEST_F(ContentTest, KindWithoutALoader_FailsNamingKindAndAddress_AndARegisteredLoaderServesIt) {
    ctest::TempContent dir;
    dir.Write("catalog.json", R"({"assets": [
        {"address": "Sounds/Click", "file": "click.wav", "kind": "audioClip"},
        {"address": "Fonts/Main", "file": "main.ttf", "kind": "font"}]})");
    dir.Write("click.wav", "RIFF");
    dir.Write("main.ttf", "glyphs");
    // Mounting replaces the fixture catalog and accepts both kinds, although no loader for "font"
    // has been registered yet. A missing loader shows up only when the asset is loaded.
    ASSERT_TRUE(Content::Mount(dir.Dir()).empty());

    AssetHandle clip = Content::Load("Sounds/Click");
    clip.WaitForCompletion();
    EXPECT_EQ(clip.Status(), LoadStatus::Failed);
    EXPECT_NE(clip.Error().find("no loader for kind \"audioClip\" (asset \"Sounds/Click\")"), std::string::npos);

    struct Font : Object {};
    // The loader gets the file's bytes and returns a result. It sets the asset only if the bytes
    // are the ones written above, so a non-null font also proves that the right file was read.
    ContentLoaders::Register("font", [](const AssetSource& source) {
        AssetLoadResult r;
        if (source.bytes == "glyphs") r.asset = std::make_shared<Font>();
        return r;
    });
    AssetHandle font = Content::Load("Fonts/Main");
    ASSERT_NE(font.WaitForCompletion(), nullptr);
    // The loader sets no name. The capital M shows that it comes from the address Fonts/Main and
    // not from the file main.ttf.
    EXPECT_EQ(font.Result()->Name(), "Main");
    font.Release();
}

TEST_F(ContentTest, Mount_RejectsABadCatalogAndKeepsTheOldOne) {
    ctest::TempContent dir;
    dir.Write("catalog.json", R"({"assets": [
        {"address": "A", "file": "a.json", "kind": "template"},
        {"address": "A", "file": "b.json", "kind": "template"},
        {"address": "B", "file": "../b.json", "kind": "template"},
        {"address": "C", "file": "c.json", "kind": "sound"},
        {"address": "D", "kind": "template"}]})");
    std::vector<std::string> errors = Content::Mount(dir.Dir());
    // Only the first of the five entries is valid. Each of the others gives one error, in catalog
    // order: a repeated address, a path leading out of the folder, an unknown kind and a missing
    // "file".
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("listed twice"), std::string::npos);
    EXPECT_NE(errors[1].find("inside the content folder"), std::string::npos);
    EXPECT_NE(errors[2].find("unknown kind \"sound\""), std::string::npos);
    EXPECT_NE(errors[3].find("needs \"address\", \"file\" and \"kind\""), std::string::npos);
    // "Main" is not in the rejected catalog, so finding it proves that the earlier one is still
    // mounted.
    EXPECT_NE(Content::GetCatalog().Find("Main"), nullptr);
}

}  // namespace
