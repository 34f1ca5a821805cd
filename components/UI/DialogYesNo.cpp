#include "components/UI/DialogYesNo.h"

namespace {

const bool kRegistered = engine::TypeBuilder<DialogYesNo, engine::Behaviour>(DialogYesNo::kTypeName).Done();

}  // namespace
