/*
 * Registers _stg and _name of TestRecord during static initialisation; the hook log in calls is
 * left out.
 */
#include "tests/framework/SaveData/SaveDataFixture.h"

namespace savedata_test {

const bool kRegistered = engine::TypeBuilder<TestRecord, MyLib::SaveData::BaseSaveData>("Test.SaveData.TestRecord")
                             .Field("_stg", &TestRecord::_stg)
                             .Field("_name", &TestRecord::_name)
                             .Done();

}  // namespace savedata_test
