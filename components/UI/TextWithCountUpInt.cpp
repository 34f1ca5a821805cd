#include "components/UI/TextWithCountUpInt.h"

namespace {

const bool kRegistered = engine::TypeBuilder<TextWithCountUpInt, engine::Text>(TextWithCountUpInt::kTypeName).Done();

}  // namespace
