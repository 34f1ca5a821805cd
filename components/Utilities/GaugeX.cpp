#include "components/Utilities/GaugeX.h"

#include "engine/ui/RectTransform.h"

namespace {

using GaugeBar = engine::Ptr<engine::RectTransform> GaugeX::*;

const bool kRegistered = engine::TypeBuilder<GaugeX, GaugeParent>(GaugeX::kTypeName)
                             .Field("gauge", static_cast<GaugeBar>(&GaugeX::gauge))
                             .Done();

}  // namespace
