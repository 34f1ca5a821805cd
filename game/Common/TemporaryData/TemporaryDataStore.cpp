/*
 * Builds the flag object with the store, so Game() can dereference it without a check.
 */
#include "game/Common/TemporaryData/TemporaryDataStore.h"

namespace Project::Common {

TemporaryDataStore::TemporaryDataStore() : game_(std::make_unique<GameTemporaryData>()) {}

}  // namespace Project::Common
