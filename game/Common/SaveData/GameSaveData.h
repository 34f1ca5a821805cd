#pragma once

#include "framework/SaveData/BaseSaveData.h"

namespace Project::Common {

/// The progress record: the stage number reached. Its JSON holds "_ver" then "_stg".
class GameSaveData : public MyLib::SaveData::BaseSaveData {
public:
    int Stage() const { return _stg; }
    void Stage(int value) { _stg = value; }

    /// A new game starts at stage 1.
    void Clear() override;
    /// A stored stage is clamped to 1 ..CommonDefine::MaxStage.
    void Verify() override;

    /// The stage clamped to 1 ..CommonDefine::MaxStage.
    void SetStage(int value);
    /// One stage further, never past CommonDefine::MaxStage; a stored value above the cap drops to it.
    void SetNextStage();

    // A record stored without the field reads as 0, which Verify corrects.
    int _stg = 0;
};

}  // namespace Project::Common
