#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "game/Common/MasterData/MasterDataStore.h"
#include "game/Common/SaveData/SaveDataStore.h"
#include "game/Common/TemporaryData/TemporaryDataStore.h"
#include "game/Common/Utility/TimeScaleManager.h"

#include <memory>

namespace MyLib::Utility {
class CommonSoundManager;
}

namespace Project::Common {

class GameResourceLoader;

/// The process-wide game data on the persistent root: master data, save data, temporary data, the time
/// scale, the game's resource loader and the current scene's sound front.
class Director : public SingletonBehaviour<Director> {
    ENGINE_TYPE_NAME("Project.Common.Director")

public:
    Director();
    ~Director() override;

    MasterDataStore& MasterData() const { return *masterData_; }
    SaveDataStore& SaveData() const { return *saveData_; }
    TemporaryDataStore& TempData() const { return *tempData_; }
    TimeScaleManager& TimeScale() const { return *timeScale_; }

    GameResourceLoader* GameResources() const { return _gameResources.Get(); }

    /// The sound front set by the level's initialisation; empty once that scene's front is destroyed.
    MyLib::Utility::CommonSoundManager* Sound() const { return sound_.Get(); }
    void Sound(engine::Ptr<MyLib::Utility::CommonSoundManager> sound) { sound_ = std::move(sound); }
    void SetSoundManager(engine::Ptr<MyLib::Utility::CommonSoundManager> sound) { Sound(std::move(sound)); }

    engine::Ptr<GameResourceLoader> _gameResources;

private:
    std::unique_ptr<MasterDataStore> masterData_;
    std::unique_ptr<SaveDataStore> saveData_;
    std::unique_ptr<TemporaryDataStore> tempData_;
    std::unique_ptr<TimeScaleManager> timeScale_;
    engine::Ptr<MyLib::Utility::CommonSoundManager> sound_;
};

}  // namespace Project::Common
