/*
 * Stamps save data with the running application's version and registers the field that holds it.
 */
#include "framework/SaveData/BaseSaveData.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"

namespace MyLib::SaveData {

void BaseSaveData::UpdateAppVersion() { _ver = engine::Application::Version(); }

bool BaseSaveData::Register() {
    return engine::TypeBuilder<BaseSaveData>("MyLib.SaveData.BaseSaveData").Field("_ver", &BaseSaveData::_ver).Done();
}

// Initialising this member is what runs Register.
const bool BaseSaveData::registered_ = BaseSaveData::Register();

}  // namespace MyLib::SaveData
