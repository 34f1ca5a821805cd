/*
 * Checks how long loaded assets stay in memory and what a failed load gives back. Loads made
 * through a scene object, a behaviour or an AddressedAssetLoader live as long as the object they
 * are bound to; static loads live until the frame ends or, when given an action, until that action
 * is done. The tests hold engine::Ptr values, which turn false once the asset is released, and ask
 * Content whether an address is still in memory.
 */
#include "framework/Utilities/AddressedAssetLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "framework/Utilities/BehaviourAssetExtensions.h"
#include "framework/Utilities/SceneObjectAssetExtensions.h"
#include "framework/Utilities/StaticAddressedAssetLoader.h"
#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

using engine::Content;
using Nobri::AddressedAssets::AddressedAssetHolds;
using Nobri::AddressedAssets::AddressedAssetLoader;
using Nobri::AddressedAssets::BehaviourAssetExtensions;
using Nobri::AddressedAssets::SceneObjectAssetExtensions;
using Nobri::AddressedAssets::StaticAddressedAssetLoader;

const std::string kParams = "MasterData/Params.asset";
const std::string kStage = "Stages/Stage1.prefab";

class AddressedAssetTest : public LoaderTest {
protected:
    /// Destroys the object and lets the frame end, so what it held is released.
    void DestroyAndFlush(engine::SceneObject* object) {
        engine::Destroy(object);
        test.RunFrame();
    }
};

TEST_F(AddressedAssetTest, Load_ReturnsTheAssetBeforeAnyFrame) {
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    engine::Ptr<Params> params = SceneObjectAssetExtensions::LoadAsset<Params>(*owner, kParams);
    ASSERT_TRUE(params);
    EXPECT_FLOAT_EQ(params->_speed, 2.5f);
    // For LoadAsset, both a wrong type and an unknown address give an empty pointer, not an
    // exception.
    EXPECT_FALSE(SceneObjectAssetExtensions::LoadAsset<engine::Template>(*owner, kParams)) << "not a template";
    EXPECT_FALSE(SceneObjectAssetExtensions::LoadAsset<Params>(*owner, "Nothing/Here.asset"));
    // The same kind of load through an asset reference instead of a path.
    EXPECT_TRUE(SceneObjectAssetExtensions::LoadAsset<engine::Template>(*owner, engine::AssetReference("5a1e0001")));
}

TEST_F(AddressedAssetTest, BehaviourLoads_EachMakesAHandle_ReleasedWithTheObject) {
    engine::SceneObject* a = engine::SceneObject::Create("A");
    engine::SceneObject* b = engine::SceneObject::Create("B");
    auto* probeA = a->AddComponent<Probe>();
    auto* probeB = b->AddComponent<Probe>();
    engine::Ptr<Params> first = BehaviourAssetExtensions::LoadAsset<Params>(*probeA, kParams);
    engine::Ptr<Params> second = BehaviourAssetExtensions::LoadAsset<Params>(*probeA, kParams);
    // The returned pointer is dropped on purpose: the hold belongs to B, not to the pointer, and
    // ends when B is destroyed.
    BehaviourAssetExtensions::LoadAsset<Params>(*probeB, kParams);
    EXPECT_EQ(first.Get(), second.Get()) << "two loads of one address share the asset";

    DestroyAndFlush(b);
    EXPECT_TRUE(first) << "A's two loads still hold it";
    DestroyAndFlush(a);
    EXPECT_FALSE(first);
    // Three loads were made, two for A and one for B; the asset leaves memory only when the last
    // holder is gone.
    EXPECT_FALSE(Content::IsInMemory(kParams));
}

TEST_F(AddressedAssetTest, AddressedAssetLoader_BindsToTheDefaultTargetWhenNoneIsGiven) {
    engine::SceneObject* fallback = engine::SceneObject::Create("Default");
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    AddressedAssetLoader loader(fallback);
    engine::Ptr<Params> params = loader.Load<Params>(kParams);
    ASSERT_TRUE(params);
    // Destroying an object the loader was not bound to must release nothing.
    DestroyAndFlush(other);
    EXPECT_TRUE(params);
    DestroyAndFlush(fallback);
    EXPECT_FALSE(params);
}

TEST_F(AddressedAssetTest, AddressedAssetLoader_WithoutAnyTarget_ThrowsAndLoadsNothing) {
    AddressedAssetLoader loader(nullptr);
    EXPECT_THROW(loader.Load<Params>(kParams), std::invalid_argument);
    EXPECT_THROW(loader.LoadComponent<Probe>(kStage), std::invalid_argument);
    // Shows that the missing target is noticed before the load has put anything in memory.
    EXPECT_FALSE(Content::IsInMemory(kParams));
}

TEST_F(AddressedAssetTest, LoadComponent_ReadsTheTemplatesComponentWithoutWakingIt) {
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    engine::Ptr<Probe> probe = SceneObjectAssetExtensions::LoadComponent<Probe>(*owner, kStage);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->_label, "stage1");
    // Gives the copy two frames in which it could wake, so that the zero below means something.
    test.RunFrames(2);
    EXPECT_EQ(probe->wakes, 0);
    EXPECT_TRUE(engine::FindObjectsOfType<Probe>().empty()) << "the copy is in no scene walk";
    // A template that lacks the component gives an empty pointer, whereas an address that yields
    // no template makes LoadComponent throw.
    EXPECT_FALSE(SceneObjectAssetExtensions::LoadComponent<Params>(*owner, kStage)) << "no such component";

    DestroyAndFlush(owner);
    EXPECT_FALSE(probe);
    // The component lives on a dormant copy of the template, which has to go together with the
    // owner.
    EXPECT_EQ(AddressedAssetHolds::DormantCount(), 0);
}

TEST_F(AddressedAssetTest, LoadComponent_OfSomethingThatIsNoTemplate_Throws) {
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    EXPECT_THROW(SceneObjectAssetExtensions::LoadComponent<Probe>(*owner, "Stages/Nope.prefab"), std::runtime_error);
    // This address exists and loads as Params, but it is not a template, so it fails like the
    // unknown one.
    EXPECT_THROW(SceneObjectAssetExtensions::LoadComponent<Probe>(*owner, kParams), std::runtime_error);
    EXPECT_THROW(StaticAddressedAssetLoader::LoadComponent<Probe>("Stages/Nope.prefab"), std::runtime_error);
}

TEST_F(AddressedAssetTest, StaticLoad_KeepsTheAssetUntilTheFrameEnds) {
    engine::Ptr<Params> params = StaticAddressedAssetLoader::Load<Params>(kParams);
    ASSERT_TRUE(params);
    EXPECT_FLOAT_EQ(params->_speed, 2.5f);
    engine::Ptr<Probe> probe = StaticAddressedAssetLoader::LoadComponent<Probe>(kStage);
    ASSERT_TRUE(probe);
    // No owner was given, so the end of this frame is what releases both assets.
    test.RunFrame();
    EXPECT_FALSE(params);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(Content::IsInMemory(kParams));
    EXPECT_FALSE(Content::IsInMemory(kStage));
}

TEST_F(AddressedAssetTest, StaticLoad_WithAction_ReleasesRightAfterIt) {
    float seen = 0;
    StaticAddressedAssetLoader::Load<Params>(kParams, [&](Params* p) {
        // A failed ASSERT returns only from the lambda; seen then stays 0 and the check after the
        // call fails too.
        ASSERT_NE(p, nullptr);
        seen = p->_speed;
    });
    EXPECT_FLOAT_EQ(seen, 2.5f);
    // No frame has run since the call, so the release happens within Load itself and does not wait
    // for the frame's end.
    EXPECT_FALSE(Content::IsInMemory(kParams));

    std::string label;
    StaticAddressedAssetLoader::LoadComponent<Probe>(kStage, [&](Probe* p) { label = p ? p->_label : "none"; });
    EXPECT_EQ(label, "stage1");
    EXPECT_FALSE(Content::IsInMemory(kStage));
    EXPECT_EQ(AddressedAssetHolds::DormantCount(), 0);
}

}  // namespace
}  // namespace loaders_test
