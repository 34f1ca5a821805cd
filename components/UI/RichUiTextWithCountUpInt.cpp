#include "components/UI/RichUiTextWithCountUpInt.h"

namespace Nobri::UI {
namespace {

const bool kRegistered =
    engine::TypeBuilder<RichUiTextWithCountUpInt, engine::Text>(RichUiTextWithCountUpInt::kTypeName).Done();

}  // namespace
}  // namespace Nobri::UI
