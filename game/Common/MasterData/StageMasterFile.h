#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/MasterData/BaseMasterFile.h"
#include "game/Common/MasterData/StageMasterData.h"

namespace Project::Common {

/// The stage list, the data asset at "MasterData/StageData.asset".
class StageMasterFile : public MyLib::MasterData::BaseMasterFile<StageMasterData> {
    ENGINE_TYPE_NAME("Project.Common.StageMasterFile")

public:
    static constexpr const char* FileName = "StageData";
};

}  // namespace Project::Common
