#pragma once

namespace MyLib::MasterData {

/// Base of one record of a master-data table. Records are plain values read from a table asset.
class BaseMasterData {
public:
    int Id() const { return _id; }

protected:
    BaseMasterData() = default;

private:
    int _id = 0;

    static const bool kRegistered;
};

}  // namespace MyLib::MasterData
