#pragma once

#include <string>

/// Which storage file a value lives in.
enum class NobriStorageFilename { Main_Data = 0, Settings_Data = 1, Wallet_Data = 2 };

/// The member's name, which names the file and keys its cache.
std::string ToString(NobriStorageFilename filename);
