#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TestEngine.h"
#include "foundation/Utility/ObjectPool.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/Unit/UnitAnimeType.h"
#include "game/Game/Unit/UnitModel.h"

namespace {

using Project::Game::Unit::UnitAnimeType;
using Project::Game::Unit::UnitModel;

constexpr UnitAnimeType kAllAnimeTypes[] = {
    UnitAnimeType::Idle, UnitAnimeType::Move, UnitAnimeType::Success, UnitAnimeType::Surprise, UnitAnimeType::Found,
    UnitAnimeType::Grab, UnitAnimeType::Hold, UnitAnimeType::Strike,  UnitAnimeType::FallDown,
};

struct Pose {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> angles;
    std::vector<engine::Vector3> scales;
};

void Collect(engine::Transform& t, Pose& pose) {
    pose.positions.push_back(t.LocalPosition());
    pose.angles.push_back(t.LocalEulerAngles());
    pose.scales.push_back(t.LocalScale());
    for (int i = 0; i < t.ChildCount(); ++i) Collect(*t.GetChild(i), pose);
}

Pose PoseOf(engine::Transform& t) {
    Pose pose;
    Collect(t, pose);
    return pose;
}

float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

/// The largest change of any local position (world units) or Euler angle (degrees / 100) between two poses.
float Difference(const Pose& a, const Pose& b) {
    float most = 0;
    for (size_t i = 0; i < a.positions.size() && i < b.positions.size(); ++i) {
        most = std::max(most, (a.positions[i] - b.positions[i]).Magnitude());
        most = std::max(most, (a.scales[i] - b.scales[i]).Magnitude());
        for (int c = 0; c < 3; ++c) most = std::max(most, AngleGap(a.angles[i][c], b.angles[i][c]) / 100.0f);
    }
    return most;
}

std::string Problems(const engine::LogCapture& log) {
    std::string out;
    for (const auto& e : log.Entries()) {
        if (e.level != engine::LogLevel::Info) out += std::string(engine::ToString(e.level)) + ": " + e.message + "\n";
    }
    return out;
}

/// The shipped content mounted in-process, with a scene to place templates in; the animators advance with
/// the frames as in the game.
class ShippedModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Settings::Instance().Load("content/settings.json").empty());
        engine::Settings::Instance().Apply(&test.Get());
        auto errors = engine::Content::Mount("content");
        ASSERT_TRUE(errors.empty()) << errors.front();
        scene = &test.Get().Scenes().CreateScene("Models");
        test.Get().Scenes().SetActiveScene(scene);
    }

    engine::Template* LoadTemplate(const std::string& address) {
        handles.push_back(engine::Content::Load(address, "template"));
        auto* found = dynamic_cast<engine::Template*>(handles.back().WaitForCompletion());
        EXPECT_NE(found, nullptr) << address << ": " << handles.back().Error();
        return found;
    }

    engine::SceneObject* Place(const std::string& address) {
        engine::Template* t = LoadTemplate(address);
        return t ? engine::Instantiate(t) : nullptr;
    }

    engine::testing::TestEngine test{1.0f / 60.0f};
    engine::Scene* scene = nullptr;
    std::vector<engine::AssetHandle> handles;
};

struct UnitCase {
    const char* address;
    bool police;
};

constexpr UnitCase kUnits[] = {
    {"Units/Boss.prefab", false},
    {"Units/Minion.prefab", false},
    {"Units/Officer.prefab", true},
    {"Units/SwingOfficer.prefab", true},
};

// Every state the model can ask for is in its controller with a clip that lasts; each one visibly moves the
// model away from the idle pose, with no warning (a clip naming a part the model lacks warns); and the
// unit's root, which the game moves, never moves with the animation.
TEST_F(ShippedModelsTest, EveryUnitPlaysEveryStateItsModelAsksFor) {
    float apart = 0;
    for (const UnitCase& unit : kUnits) {
        SCOPED_TRACE(unit.address);
        engine::SceneObject* root = Place(unit.address);
        ASSERT_NE(root, nullptr);
        // Far from the others, so their bodies never push each other.
        root->GetTransform().Position({apart += 10, 0, 0});
        auto* model = root->GetComponent<UnitModel>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->_isPolice, unit.police);
        engine::Animator* animator = model->_animator.Get();
        ASSERT_NE(animator, nullptr) << "the model has no animator";
        ASSERT_NE(animator->Controller(), nullptr);
        ASSERT_NE(animator->GetSceneObject(), root) << "the animator must move the model, not the unit's root";

        const auto& states = animator->Controller()->Layers().at(0).states;
        for (UnitAnimeType type : kAllAnimeTypes) {
            const std::string name(model->GetAnimeName(type));
            const int index = animator->Controller()->Layers()[0].FindState(name);
            ASSERT_GE(index, 0) << "no state " << name;
            const auto& clip = states[static_cast<size_t>(index)].clip;
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_GT(clip->Length(), 0.2f) << name;
            EXPECT_FALSE(clip->Curves().empty()) << name;
        }

        engine::Transform& modelTransform = animator->GetSceneObject()->GetTransform();
        const engine::Vector3 rootPosition = root->GetTransform().LocalPosition();
        const engine::Quaternion rootRotation = root->GetTransform().LocalRotation();
        engine::LogCapture log;
        model->PlayAnimeImmediate(UnitAnimeType::Idle);
        test.RunFrames(3);
        const Pose idle = PoseOf(modelTransform);
        for (UnitAnimeType type : kAllAnimeTypes) {
            const std::string name(model->GetAnimeName(type));
            model->PlayAnime(type, 0.2f);
            EXPECT_TRUE(animator->GetNextStateInfo(0).IsName(name) || animator->GetCurrentStateInfo(0).IsName(name))
                << name;
            float moved = 0;
            for (int frame = 0; frame < 40; ++frame) {
                test.RunFrame();
                moved = std::max(moved, Difference(idle, PoseOf(modelTransform)));
            }
            EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName(name)) << name << " did not settle";
            if (type != UnitAnimeType::Idle) {
                EXPECT_GT(moved, 0.1f) << name << " barely moves the model";
            }
            model->PlayAnimeImmediate(UnitAnimeType::Idle);
            test.RunFrames(2);
        }
        EXPECT_EQ(Problems(log), "");
        EXPECT_EQ(root->GetTransform().LocalPosition(), rootPosition);
        EXPECT_TRUE(root->GetTransform().LocalRotation() == rootRotation);
    }
}

struct PoseCase {
    UnitAnimeType type;
    const char* part;
    const char* expected;
    bool (*holds)(const engine::Vector3& local);
};

// Where a part ends up, in the unit's own space (+z ahead) at full size: the parts the states are read by.
// An arm that swings past overhead must not come out turned the wrong way round.
constexpr PoseCase kPoses[] = {
    {UnitAnimeType::Found, "Rig/ShoulderR/Hand", "the hand points ahead",
     [](const engine::Vector3& p) { return p.z > 0.4f && p.y > 1.0f; }},
    {UnitAnimeType::Grab, "Rig/ShoulderL/Hand", "the hands reach ahead",
     [](const engine::Vector3& p) { return p.z > 0.4f; }},
    {UnitAnimeType::FallDown, "Rig/Head", "the body lies on the ground",
     [](const engine::Vector3& p) { return p.y < 0.5f; }},
    {UnitAnimeType::Surprise, "Rig/ShoulderR/Hand", "the arms go up",
     [](const engine::Vector3& p) { return p.y > 1.5f; }},
};

TEST_F(ShippedModelsTest, StatesShowTheirPose) {
    for (const UnitCase& unit : kUnits) {
        SCOPED_TRACE(unit.address);
        engine::SceneObject* root = Place(unit.address);
        ASSERT_NE(root, nullptr);
        root->GetTransform().Position({0, 0, 0});
        root->GetTransform().Rotation(engine::Quaternion::Euler(0, 180, 0));
        auto* model = root->GetComponent<UnitModel>();
        engine::Transform& modelTransform = model->_animator->GetSceneObject()->GetTransform();
        // Every order of states must come out right, so each pose is reached from the one before.
        for (bool immediate : {false, true}) {
            for (const PoseCase& pose : kPoses) {
                if (immediate) {
                    model->PlayAnimeImmediate(pose.type);
                } else {
                    model->PlayAnime(pose.type, 0.2f);
                }
                test.RunFrames(50);
                engine::Transform* part = modelTransform.Find(pose.part);
                ASSERT_NE(part, nullptr) << pose.part;
                // Measured at the size of a full-grown model, whatever the unit's model scale.
                const engine::Vector3 local =
                    root->GetTransform().InverseTransformPoint(part->Position()) / modelTransform.LocalScale().y;
                EXPECT_TRUE(pose.holds(local))
                    << model->GetAnimeName(pose.type) << ": " << pose.expected << "; " << pose.part << " at " << local.x
                    << ", " << local.y << ", " << local.z << (immediate ? " (played at once)" : " (cross-faded)");
            }
        }
        root->SetActive(false);
    }
}

// Markers join the first marker's pulse by its normalised time, so the pulse must loop and visibly breathe.
TEST_F(ShippedModelsTest, StartMarkerPulsesOnALoop) {
    engine::SceneObject* root = Place("Units/StartMarker.prefab");
    ASSERT_NE(root, nullptr);
    auto* marker = root->GetComponent<Project::Game::Draw::DrawStartPoint>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->_animator.Get(), nullptr);
    engine::LogCapture log;
    const Pose start = PoseOf(root->GetTransform());
    float moved = 0;
    for (int frame = 0; frame < 90; ++frame) {
        test.RunFrame();
        moved = std::max(moved, Difference(start, PoseOf(root->GetTransform())));
    }
    EXPECT_GT(moved, 0.2f);
    EXPECT_TRUE(marker->_animator->GetCurrentStateInfo(0).loop);
    marker->SetAnimationTime(0.25f);
    test.RunFrame();
    EXPECT_NEAR(marker->GetAnimationTime(), 0.25f, 0.05f);
    EXPECT_EQ(Problems(log), "");
}

// The hit effect plays through the game's effect front and goes back to the pool once its animation ends;
// played again, the pooled copy starts over.
TEST_F(ShippedModelsTest, HitEffectPlaysOnceAndReturnsToThePool) {
    engine::Template* hit = LoadTemplate("Effects/Hit.prefab");
    ASSERT_NE(hit, nullptr);
    auto* pool = engine::SceneObject::Create("Pool", scene)->AddComponent<MyLib::Utility::ObjectPool>();
    auto* effects = engine::SceneObject::Create("Effects", scene)->AddComponent<Project::Game::GameEffectManager>();
    effects->_pool.Reset(pool);
    effects->_hitTemplate.Reset(hit);
    engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::SceneObject* instance =
            effects->Play(Project::Game::GameEffect::Hit, {1, 1, 2}, engine::Vector3::Zero(), 1.0f);
        ASSERT_NE(instance, nullptr);
        test.RunFrames(5);
        EXPECT_TRUE(instance->ActiveSelf()) << "ended before it could be seen";
        EXPECT_TRUE(test.RunUntil([&] { return !instance->ActiveSelf(); }, 120)) << "never ended";
    }
    EXPECT_EQ(pool->GetCount(static_cast<int>(Project::Game::GameEffect::Hit)), 1);
    EXPECT_EQ(Problems(log), "");
}

}  // namespace
