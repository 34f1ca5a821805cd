/*
 * Registers GaugeY with GaugeParent as its base and casts the inherited gauge member to a GaugeY
 * member pointer.
 */
#include "components/Utilities/GaugeY.h"

#include "engine/ui/RectTransform.h"

namespace {

using GaugeBar = engine::Ptr<engine::RectTransform> GaugeY::*;

const bool kRegistered = engine::TypeBuilder<GaugeY, GaugeParent>(GaugeY::kTypeName)
                             .Field("gauge", static_cast<GaugeBar>(&GaugeY::gauge))
                             .Done();

}  // namespace
