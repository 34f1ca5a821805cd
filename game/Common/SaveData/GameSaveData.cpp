#include "game/Common/SaveData/GameSaveData.h"

#include "engine/core/TypeRegistry.h"
#include "game/Common/CommonDefine.h"

#include <algorithm>
#include <cstdint>

namespace Project::Common {
namespace {

const bool kRegistered = engine::TypeBuilder<GameSaveData, MyLib::SaveData::BaseSaveData>("Project.Common.GameSaveData")
                             .Field("_stg", &GameSaveData::_stg)
                             .Done();

int ClampStage(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, CommonDefine::MaxStage));
}

}  // namespace

void GameSaveData::Clear() {
    BaseSaveData::Clear();
    _stg = 1;
}

// Clamped as a save clamps it, so a stored stage past the cap is never played as it stands.
void GameSaveData::Verify() {
    _stg = ClampStage(_stg);
    UpdateAppVersion();
}

void GameSaveData::SetStage(int value) { _stg = ClampStage(value); }

// Widened so that a stored int maximum cannot wrap round to stage 1 and lose the player's progress.
void GameSaveData::SetNextStage() { _stg = ClampStage(std::int64_t{_stg} + 1); }

}  // namespace Project::Common
