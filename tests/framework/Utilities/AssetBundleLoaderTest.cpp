/*
 * Checks AssetBundleLoader, which on activation puts sprites on existing objects and creates
 * template instances under given parents, along with AssetBundleManager and AssetLoader. Most
 * loader tests follow one order: make an inactive loader, fill in its assetBundleInfos, then
 * activate its object. The work is done during activation, so results are checked without running
 * a frame. The last test takes the whole setup from a content scene instead.
 */
#include "framework/Utilities/AssetBundleLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/Managers/AssetBundleManager.h"
#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

using Loader = AssetBundleLoader;

class AssetBundleLoaderTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Each test starts with one manager in place, the one that AssetBundleManager::Instance()
        // returns.
        engine::SceneObject::Create("Bundles")->AddComponent<AssetBundleManager>();
    }

    /// A loader on an inactive object, so that it acts only once its fields are set and it is activated.
    Loader& MakeLoader() {
        engine::SceneObject* object = engine::SceneObject::CreateDetached("Loader");
        return *object->AddComponent<Loader>();
    }

    /// A target with both an image and a sprite renderer.
    engine::SceneObject* Target(const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::SpriteRenderer>();
        return o;
    }
};

TEST_F(AssetBundleLoaderTest, TemplatePack_OneInstancePerParent_NamedLikeTheTemplate_EachEventOnce) {
    Loader& loader = MakeLoader();
    engine::SceneObject* left = engine::SceneObject::Create("Left");
    engine::SceneObject* right = engine::SceneObject::Create("Right");
    // The parents stand away from the origin so that the position check can tell the cases apart:
    // a kept local position would put the instances at (11, 2, 3) and (-9, 2, 3) instead of (1, 2,
    // 3).
    left->GetTransform().Position(engine::Vector3(10, 0, 0));
    right->GetTransform().Position(engine::Vector3(-10, 0, 0));

    Loader::AssetBundleInfo& info = loader.assetBundleInfos[0];
    info.assetBundlePath = "Props";
    // A new loader already has one info holding one load pack; it is removed here so that only the
    // template pack acts.
    info.loadPacks.clear();
    Loader::AssetBundleTemplatePack pack;
    pack.assetName = "Tree";
    pack.parentPack.resize(2);
    pack.parentPack[0].parent = &left->GetTransform();
    pack.parentPack[1].parent = &right->GetTransform();
    info.templatePacks.push_back(std::move(pack));
    // Sized before the listeners are added, because they capture the vector by reference and write
    // to raised[i]; i itself is captured by value since it ends with the loop.
    std::vector<std::vector<engine::Transform*>> raised(2);
    for (int i = 0; i < 2; ++i) {
        // The listeners go on the stored pack, as the local one was moved from above.
        info.templatePacks[0].parentPack[i].callback.AddListener(
            [&raised, i](engine::Transform* t) { raised[i].push_back(t); });
    }

    loader.GetSceneObject()->SetActive(true);

    for (auto [i, parent] : {std::pair{0, left}, std::pair{1, right}}) {
        SCOPED_TRACE(parent->Name());
        ASSERT_EQ(parent->ChildCount(), 1);
        engine::SceneObject* made = parent->Child(0);
        EXPECT_EQ(made->Name(), "Tree");
        EXPECT_EQ(made->GetTransform().Position(), engine::Vector3(1, 2, 3)) << "the world position stays";
        ASSERT_EQ(raised[i].size(), 1u);
        // The event passes the transform of the new instance, not that of the parent.
        EXPECT_EQ(raised[i][0], &made->GetTransform());
        ASSERT_NE(made->GetComponent<Probe>(), nullptr);
        // One wake means that the instance was woken, and not a second time when it was placed
        // under its parent.
        EXPECT_EQ(made->GetComponent<Probe>()->wakes, 1);
    }
}

TEST_F(AssetBundleLoaderTest, LoadPack_SetsTheSpriteOnlyOnTheNamedComponent) {
    struct Case {
        Loader::TargetAssetType type;
        bool onImage;
        bool onRenderer;
    };
    // The last row casts in a number that names neither component; such a pack must leave both
    // without a sprite.
    const Case cases[] = {
        {Loader::TargetAssetType::SpriteRenderer, false, true},
        {Loader::TargetAssetType::Image, true, false},
        {static_cast<Loader::TargetAssetType>(7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Loader& loader = MakeLoader();
        // New targets for each case, so a sprite set by an earlier case cannot affect the checks.
        // Two of them show that the whole target list is served.
        engine::SceneObject* a = Target("A");
        engine::SceneObject* b = Target("B");
        Loader::AssetBundleLoadPack& pack = loader.assetBundleInfos[0].loadPacks[0];
        loader.assetBundleInfos[0].assetBundlePath = "Props";
        pack.assetName = "Icon";
        pack.targetObjects = {a, b};
        pack.targetAssetType = c.type;
        loader.GetSceneObject()->SetActive(true);
        for (engine::SceneObject* t : {a, b}) {
            EXPECT_EQ(t->GetComponent<engine::Image>()->Sprite() != nullptr, c.onImage);
            EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->Sprite() != nullptr, c.onRenderer);
        }
    }
}

TEST_F(AssetBundleLoaderTest, MissingPieces_AreLoggedAndTheRestStillHappens) {
    Loader& loader = MakeLoader();
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    engine::SceneObject* shown = Target("Shown");
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    // Starts with a real sprite, so that finding null later proves that the loader cleared it.
    shown->GetComponent<engine::Image>()->Sprite(AssetLoader("Props").LoadAsset<engine::Sprite>("Icon"));
    ASSERT_NE(shown->GetComponent<engine::Image>()->Sprite(), nullptr);

    // Resized before the references below are taken, because growing a vector can move its
    // elements and leave earlier references dangling.
    loader.assetBundleInfos.resize(2);
    Loader::AssetBundleInfo& missing = loader.assetBundleInfos[0];
    missing.assetBundlePath = "Props";
    missing.loadPacks[0].assetName = "NoSuchSprite";
    // The object without an Image comes first, so the second target also shows that the loop goes
    // on after the error. The target type is left at its default, which here acts on the Image.
    missing.loadPacks[0].targetObjects = {bare, shown};
    Loader::AssetBundleTemplatePack noTemplate;
    noTemplate.assetName = "NoSuchTemplate";
    noTemplate.parentPack.resize(1);
    noTemplate.parentPack[0].parent = &parent->GetTransform();
    missing.templatePacks.push_back(std::move(noTemplate));
    // The second info is complete and comes after the failing one, so its tree appears only if the
    // loader carries on.
    Loader::AssetBundleInfo& fine = loader.assetBundleInfos[1];
    fine.assetBundlePath = "Props";
    fine.loadPacks.clear();
    Loader::AssetBundleTemplatePack tree;
    tree.assetName = "Tree";
    tree.parentPack.resize(1);
    tree.parentPack[0].parent = &parent->GetTransform();
    fine.templatePacks.push_back(std::move(tree));

    loader.GetSceneObject()->SetActive(true);

    EXPECT_EQ(shown->GetComponent<engine::Image>()->Sprite(), nullptr) << "a missing sprite clears the target";
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "Bare has no Image"));
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "no template \"AssetBundle/Props/NoSuchTemplate\""));
    // Both infos use the same parent: the missing template adds no child and the tree adds one.
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->Child(0)->Name(), "Tree");
}

TEST_F(AssetBundleLoaderTest, Manager_HandsOutALoaderAtOnce_AndASecondManagerRemovesItself) {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::string path;
    // The callback has run by the time LoadAsset returns, since path is read on the next line with
    // no frame between.
    manager->LoadAsset("Props", [&](const AssetLoader& loader) { path = loader.PathOf("Icon"); });
    EXPECT_EQ(path, "AssetBundle/Props/Icon");

    engine::SceneObject* second = engine::SceneObject::Create("Second");
    second->AddComponent<AssetBundleManager>();
    // The second manager is looked up only after a frame has passed. Its object stays, only the
    // component is gone, and the instance is still the first manager.
    test.RunFrame();
    EXPECT_EQ(second->GetComponent<AssetBundleManager>(), nullptr);
    EXPECT_EQ(AssetBundleManager::Instance(), manager);
}

TEST_F(AssetBundleLoaderTest, AssetLoader_LoadsFromTheGroupFolder) {
    AssetLoader loader("Props");
    EXPECT_NE(loader.LoadAsset<engine::Sprite>("Icon"), nullptr);
    // The name exists, but as a sprite; a wrong type gives null just like a missing name.
    EXPECT_EQ(loader.LoadAsset<engine::Template>("Icon"), nullptr) << "not a template";
    EXPECT_EQ(loader.LoadAsset<engine::Sprite>("Nothing"), nullptr);
    // The log entry carries the full path, made of the bundle root, the group and the asset name.
    EXPECT_TRUE(test.Logs().Contains("AssetBundle/Props/Nothing"));
}

TEST_F(AssetBundleLoaderTest, FromContent_ASceneSetsItselfUp) {
    engine::SceneHandle handle = engine::Content::LoadScene("Bundles", engine::LoadSceneMode::Additive);
    // Blocks until the scene is loaded, so its root objects can be read without running frames.
    engine::Scene* scene = handle.WaitForCompletion();
    ASSERT_NE(scene, nullptr) << handle.Error();
    engine::SceneObject* shelf = nullptr;
    engine::SceneObject* badge = nullptr;
    // Roots are found by name, so the test does not depend on their order in the scene.
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (root->Name() == "Shelf") shelf = root;
        if (root->Name() == "Badge") badge = root;
    }
    ASSERT_TRUE(shelf && badge);
    EXPECT_NE(badge->GetComponent<engine::SpriteRenderer>()->Sprite(), nullptr);
    ASSERT_EQ(shelf->ChildCount(), 1);
    EXPECT_EQ(shelf->Child(0)->Name(), "Tree");
}

}  // namespace
}  // namespace loaders_test
