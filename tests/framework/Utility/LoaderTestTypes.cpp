#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

const bool kRegistered = [] {
    using namespace engine;
    TypeBuilder<Record, MyLib::MasterData::BaseMasterData>("Tests.Loaders.Record").Field("_pf", &Record::_pf).Done();
    StageTable::Register<StageTable>("Tests.Loaders.StageTable").Done();
    ItemTable::Register<ItemTable>("Tests.Loaders.ItemTable").Done();
    TypeBuilder<Params, DataAsset>("Tests.Loaders.Params").Field("_speed", &Params::_speed).Done();
    TypeBuilder<Probe, Behaviour>("Tests.Loaders.Probe").Field("_label", &Probe::_label).Done();
    return true;
}();

}  // namespace
}  // namespace loaders_test
