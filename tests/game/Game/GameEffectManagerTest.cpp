/*
 * Plays effects in a test engine and checks that an instance goes back to its pool when its
 * particles or its animation end. The fixture writes two templates to a temporary directory,
 * mounts and loads them, and connects the manager to a real ObjectPool. Tests put a template in
 * the Hit slot, call Play and let simulated time run. The return then shows in ActiveSelf, in the
 * pointer handed out by the next Play and in the pool's counts.
 */
#include "game/Game/GameEffectManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "foundation/Utility/ObjectPool.h"

using namespace engine;
using Project::Game::GameEffect;
using Project::Game::GameEffectManager;

namespace {

/// Effect templates: one that ends with its particles (0.5 s), one that ends with its animation.
class EffectContent : public engine::testing::TempDir {
public:
    // Written in the constructor because SetUp mounts the directory later and needs the catalog
    // and both template files in place by then.
    EffectContent() : TempDir("game-effect") {
        Write("catalog.json", R"({"assets": [
            {"address": "Effects/Hit.prefab", "file": "Hit.json", "kind": "template"},
            {"address": "Effects/Puff.prefab", "file": "Puff.json", "kind": "template"}]})");
        // The particle system sits on the child "Sparks", not on the root, so the end of the
        // particles has to send back the whole instance above it.
        Write("Hit.json", R"({"objects": [{"id": 1, "name": "Hit", "children": [{"id": 2, "name": "Sparks",
            "components": [
              {"id": 3, "type": "Engine.ParticleSystem", "fields": {"_main": {"startLifetime": {"constantMax": 0.5}}}},
              {"id": 4, "type": "ParticleEventReceiver"}]}]}]})");
        // The data gives the animator no controller; the animation test supplies one after Play.
        Write("Puff.json", R"({"objects": [{"id": 1, "name": "Puff", "components": [
            {"id": 2, "type": "Engine.Animator"}, {"id": 3, "type": "MyLib.Utility.AnimationEndReceiver"}]}]})");
    }
};

class GameEffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto errors = Content::Mount(content.Dir());
        // The message is built only when the assertion fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The handles are kept as members next to the raw pointers, so they last as long as the
        // tests use the templates.
        hitHandle = Content::Load("Effects/Hit.prefab");
        hit = dynamic_cast<Template*>(hitHandle.WaitForCompletion());
        ASSERT_NE(hit, nullptr) << hitHandle.Error();
        puffHandle = Content::Load("Effects/Puff.prefab");
        puff = dynamic_cast<Template*>(puffHandle.WaitForCompletion());
        ASSERT_NE(puff, nullptr) << puffHandle.Error();
        pool = SceneObject::Create("EffectPool")->AddComponent<MyLib::Utility::ObjectPool>();
        effects = SceneObject::Create("Effects")->AddComponent<GameEffectManager>();
        effects->_pool = pool;
    }

    // Members are destroyed in reverse order, so the directory outlives the engine and both
    // handles.
    EffectContent content;
    engine::testing::TestEngine test{0.1f};
    AssetHandle hitHandle;
    AssetHandle puffHandle;
    Template* hit = nullptr;
    Template* puff = nullptr;
    MyLib::Utility::ObjectPool* pool = nullptr;
    GameEffectManager* effects = nullptr;
};

TEST_F(GameEffectManagerTest, APlayedHitIsPlacedAndGoesBackToItsPoolWhenItsParticlesEnd) {
    effects->_hitTemplate = hit;
    SceneObject* first = effects->Play(GameEffect::Hit, Vector3(1, 2, 3), Vector3(0, 90, 0), 2.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), pool->GetTransform());
    EXPECT_NEAR((first->GetTransform().Position() - Vector3(1, 2, 3)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(2, 2, 2));
    // 0.6 s is just past the 0.5 s particle lifetime set in Hit.json.
    test.RunSeconds(0.6f);
    EXPECT_FALSE(first->ActiveSelf()) << "returned when its particles ended";

    // Reuse many times: the same instance comes back, with one return listener however often it was armed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(effects->Play(GameEffect::Hit, Vector3::Zero(), Vector3::Zero(), 1.0f), first);
        test.RunSeconds(0.6f);
        EXPECT_FALSE(first->ActiveSelf());
    }
    // Six plays and still one pooled instance: each return came in time for the next Play to reuse
    // it.
    EXPECT_EQ(pool->GetCount(static_cast<int>(GameEffect::Hit)), 1);
    // A listener added on each Play would return the instance several times for one end of the
    // particles, and the error log would show it.
    EXPECT_FALSE(test.Logs().Count(LogLevel::Error)) << "no second return of an instance already back";
}

TEST_F(GameEffectManagerTest, AnAnimatedEffectGoesBackWhenItsAnimationEnds) {
    // The animated template goes into the Hit slot, so the same event now ends by animation
    // instead of by particles.
    effects->_hitTemplate = puff;
    auto clip = std::make_shared<AnimationClip>();
    clip->Length(0.3f);
    AnimatorController controller;
    controller.AddLayer("Base");
    controller.AddState(0, "Puff", clip);
    SceneObject* instance = effects->Play(GameEffect::Hit, Vector3::Zero(), Vector3::Zero(), 1.0f);
    ASSERT_NE(instance, nullptr);
    // The instance exists only after Play, so the controller is attached here. Its clip lasts 0.3
    // s, and the 0.5 s run passes its end.
    instance->GetComponent<Animator>()->Controller(&controller);
    test.RunSeconds(0.5f);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(effects->Play(GameEffect::Hit, Vector3::Zero(), Vector3::Zero(), 1.0f), instance);
    EXPECT_TRUE(instance->ActiveSelf()) << "the animation starts over on reuse";
    // One frame on its own catches an end state left over from the first run, which would send the
    // reused instance back at once.
    test.RunFrame();
    EXPECT_TRUE(instance->ActiveSelf());
    test.RunSeconds(0.5f);
    EXPECT_FALSE(instance->ActiveSelf());
}

TEST_F(GameEffectManagerTest, WithoutATemplateNothingIsPlayed) {
    EXPECT_EQ(effects->GetTemplate(GameEffect::Hit), nullptr);
    EXPECT_EQ(effects->Play(GameEffect::Hit, Vector3::Zero(), Vector3::Zero(), 1.0f), nullptr);
    EXPECT_EQ(effects->GetTemplate(static_cast<GameEffect>(5)), nullptr);
    // The refused Play must not leave an instance behind in the pool.
    EXPECT_EQ(pool->GetAllCount(), 0);
}

}  // namespace
