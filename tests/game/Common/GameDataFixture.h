#pragma once

// A persistent root with the director and the game's resource loader in a "Main" scene, storage in a temporary
// folder, and the stage fixtures of tests/game/fixtures mounted.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Const.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/RecordCipher.h"
#include "game/Common/Director.h"
#include "game/Common/Utility/GameResourceLoader.h"
#include "game/Game/Stage/StageManager.h"

namespace gamedata_test {

inline const std::string kFixtures = "tests/game/fixtures/GameData";
inline const std::string kGapFixtures = "tests/game/fixtures/GameDataGaps";

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto problems = engine::Settings::Instance().LoadText(
            R"({"productName":"GameDataTest","version":"2.3.4","firstScene":"Main","physicsStep":0.02,)"
            R"("layers":["Default"],"values":{"recordKey":"GameDataRecordKey"}})",
            "test-settings.json");
        ASSERT_TRUE(problems.empty()) << problems.front();
        engine::PersistentData::SetOverride(dir_.Dir());
        engine::Log::SetStderrEnabled(false);

        // A stage opened outside "Main" would hand over to the game scene.
        scene_ = &test.Get().Scenes().CreateScene("Main");
        test.Get().Scenes().SetActiveScene(scene_);
        engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject", scene_);
        director = root->AddComponent<Project::Common::Director>();
        loader = root->AddComponent<Project::Common::GameResourceLoader>();
        director->_gameResources = loader;
    }

    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
    }

    static void Mount(const std::string& dir) {
        auto errors = engine::Content::Mount(dir);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    /// Stores the record JSON as the game would, encrypted under the progress tag.
    static void StoreRecord(const std::string& json) {
        NobriStorageManager::Save<std::string>(NobriStorageFilename::Main_Data, Const::GameDataTag,
                                               MyLib::SaveData::RecordCipher::Shared().Encrypt(json));
    }
    static bool HasStoredRecord() {
        return NobriStorageManager::Exists(NobriStorageFilename::Main_Data, Const::GameDataTag);
    }
    /// The stored record, decrypted; read from the file itself, not from the storage cache.
    static std::string StoredRecordJson() {
        NobriStorageManager::Reset();
        return MyLib::SaveData::RecordCipher::Shared().Decrypt(
            NobriStorageManager::Load<std::string>(NobriStorageFilename::Main_Data, Const::GameDataTag));
    }

    /// Runs one level's load chain; false when it did not call back.
    bool LoadLevel(int maxFrames = 20) {
        bool done = false;
        loader->Load([&] { done = true; });
        return test.RunUntil([&] { return done; }, maxFrames);
    }

    /// What the scene reload does to the level: its stage goes.
    void LeaveLevel() {
        if (auto* stage = loader->Stage()) engine::Destroy(stage->GetSceneObject());
        test.RunFrame();
    }

    Project::Common::GameSaveData& Record() { return *director->SaveData().Game().Data(); }
    /// The instantiated stage's template name.
    std::string StageName() {
        if (!loader->Stage()) return "(none)";
        std::string name = loader->Stage()->GetSceneObject()->Name();
        const std::string clone = " (Clone)";
        if (name.ends_with(clone)) name.resize(name.size() - clone.size());
        return name;
    }
    bool ErrorLogged(const std::string& text) { return test.Logs().Contains(engine::LogLevel::Error, text); }

    engine::testing::TestEngine test;
    Project::Common::Director* director = nullptr;
    Project::Common::GameResourceLoader* loader = nullptr;

private:
    engine::testing::TempDir dir_{"gamedata"};
    engine::Scene* scene_ = nullptr;
};

}  // namespace gamedata_test
