/*
 * Registers MissingSearcher as a plain behaviour with no fields.
 */
#include "components/Utilities/MissingSearcher.h"

namespace {

const bool kRegistered = engine::TypeBuilder<MissingSearcher, engine::Behaviour>(MissingSearcher::kTypeName).Done();

}  // namespace
