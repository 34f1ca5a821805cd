#include "components/UI/RichWorldTextWithCountUpInt.h"

namespace Nobri::UI {
namespace {

const bool kRegistered =
    engine::TypeBuilder<RichWorldTextWithCountUpInt, engine::WorldText>(RichWorldTextWithCountUpInt::kTypeName).Done();

}  // namespace
}  // namespace Nobri::UI
