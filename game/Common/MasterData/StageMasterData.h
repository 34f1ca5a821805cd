#pragma once

#include "framework/MasterData/BaseMasterData.h"

#include <string>

namespace Project::Common {

/// One row of the stage list: a stage id and the name of its object template.
class StageMasterData : public MyLib::MasterData::BaseMasterData {
public:
    const std::string& TemplateName() const { return _pf; }

    std::string _pf;
};

}  // namespace Project::Common
