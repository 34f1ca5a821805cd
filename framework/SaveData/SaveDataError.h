#pragma once

#include <stdexcept>

namespace MyLib::SaveData {

/// A save record that cannot be read or written: no key, a damaged record, a save before a load.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace MyLib::SaveData
