#include "components/UI/CanvasFitter.h"

#include "engine/ui/CanvasScaler.h"
#include "framework/ScreenExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<CanvasFitter, engine::Behaviour>(CanvasFitter::kTypeName)
                             .Field("canvasScaler", &CanvasFitter::canvasScaler)
                             .Done();

}  // namespace

void CanvasFitter::Wake() {
    if (!ScreenExtensions::IsNarrowScreen()) return;
    if (auto* scaler = canvasScaler.Get()) scaler->MatchWidthOrHeight(0);
}
