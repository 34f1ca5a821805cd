/*
 * Registers the stage list type by name through its inherited Register helper.
 */
#include "game/Common/MasterData/StageMasterFile.h"

namespace Project::Common {
namespace {

const bool kRegistered = StageMasterFile::Register<StageMasterFile>("Project.Common.StageMasterFile").Done();

}  // namespace
}  // namespace Project::Common
