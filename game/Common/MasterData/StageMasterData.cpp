/*
 * Registers the stage row type under its base type, with the template name as the field "_pf".
 */
#include "game/Common/MasterData/StageMasterData.h"

#include "engine/core/TypeRegistry.h"

namespace Project::Common {
namespace {

const bool kRegistered =
    engine::TypeBuilder<StageMasterData, MyLib::MasterData::BaseMasterData>("Project.Common.StageMasterData")
        .Field("_pf", &StageMasterData::_pf)
        .Done();

}  // namespace
}  // namespace Project::Common
