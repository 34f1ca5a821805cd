#include "components/Utilities/GaugeImage.h"

#include "engine/ui/Image.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<GaugeImage, GaugeParent>(GaugeImage::kTypeName).Field("gauge", &GaugeImage::gauge).Done();

}  // namespace

void GaugeImage::UpdateGauge(float p) {
    if (engine::Image* image = gauge.Get()) image->FillAmount(p);
    percentage = p;
}
