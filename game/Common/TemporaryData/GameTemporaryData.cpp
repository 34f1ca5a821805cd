/*
 * Latches a one-way flag: nothing here sets it back to false.
 */
#include "game/Common/TemporaryData/GameTemporaryData.h"

namespace Project::Common {

void GameTemporaryData::OnCompleteInitialize() { isInitialize_ = true; }

}  // namespace Project::Common
