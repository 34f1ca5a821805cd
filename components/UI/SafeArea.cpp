#include "components/UI/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace {

const bool kRegistered = engine::TypeBuilder<SafeArea, engine::Behaviour>(SafeArea::kTypeName).Done();

}  // namespace

void SafeArea::Start() {
    auto* rt = dynamic_cast<engine::RectTransform*>(GetTransform());
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (!rt || w <= 0 || h <= 0) {
        engine::Log::Error("SafeArea needs a rectangle transform and a screen with a size.");
        return;
    }
    const engine::Rect area = engine::Screen::SafeArea();
    rt->AnchorMin({area.x / w, area.y / h});
    rt->AnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}
