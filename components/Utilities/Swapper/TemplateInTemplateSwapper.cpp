/*
 * Makes the type known to the registry by name, without fields.
 */
#include "components/Utilities/Swapper/TemplateInTemplateSwapper.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<TemplateInTemplateSwapper, engine::Behaviour>(TemplateInTemplateSwapper::kTypeName).Done();

}  // namespace
