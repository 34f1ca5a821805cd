#include "components/UI/ScrollNormalizedPositionInitializer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Initializer = ScrollNormalizedPositionInitializer;

const bool kRegistered = engine::TypeBuilder<Initializer, engine::Behaviour>(Initializer::kTypeName)
                             .Field("initializeHorizontal", &Initializer::initializeHorizontal)
                             .Field("initializeVertical", &Initializer::initializeVertical)
                             .Field("firstIndex", &Initializer::firstIndex)
                             .Done();

}  // namespace

void ScrollNormalizedPositionInitializer::Start() {
    auto* scroll = GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        engine::Log::Error("ScrollNormalizedPositionInitializer needs a scroll view with a content.");
        return;
    }
    int count = 0;
    for (int i = 0; i < content->ChildCount(); ++i) {
        if (content->GetChild(i)->GetSceneObject()->ActiveSelf()) ++count;
    }
    // One child or none leaves no distance to divide by.
    if (count < 2) {
        engine::Log::Warning("ScrollNormalizedPositionInitializer: " + std::to_string(count) +
                             " active children, the scroll position is left as it is.");
        return;
    }
    // The last items, and an index past the end or before the start, would leave 0 to 1: held at the nearer end.
    const float position = engine::Mathf::Clamp01(static_cast<float>(firstIndex + 1) / static_cast<float>(count - 1));
    if (initializeHorizontal) scroll->HorizontalNormalizedPosition(position);
    if (initializeVertical) scroll->VerticalNormalizedPosition(1 - position);
}
