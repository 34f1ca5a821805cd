/*
 * Registers the record base and its id field during static initialisation.
 */
#include "framework/MasterData/BaseMasterData.h"

#include "engine/core/TypeRegistry.h"

namespace MyLib::MasterData {

const bool BaseMasterData::kRegistered =
    engine::TypeBuilder<BaseMasterData>("MyLib.MasterData.BaseMasterData").Field("_id", &BaseMasterData::_id).Done();

}  // namespace MyLib::MasterData
