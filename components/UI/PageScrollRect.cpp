#include "components/UI/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<PageScrollRect, engine::ScrollRect>(PageScrollRect::kTypeName)
                             .Field("duration", &PageScrollRect::duration)
                             .Field("prevButton", &PageScrollRect::prevButton)
                             .Field("nextButton", &PageScrollRect::nextButton)
                             .Field("onPageChanged", &PageScrollRect::onPageChanged)
                             .Method("ChangePage", &PageScrollRect::ChangePage)
                             .Method("ImmediateChangePage", &PageScrollRect::ImmediateChangePage)
                             .Done();

// Pixels of the last pointer move that make a release on the same page turn it.
constexpr float kFlickDelta = 5.0f;

void Show(const engine::Ptr<engine::Button>& button, bool visible) {
    if (auto* b = button.Get()) b->GetSceneObject()->SetActive(visible);
}

}  // namespace

void PageScrollRect::Wake() {
    ScrollRect::Wake();
    engine::RectTransform* content = Content();
    auto* grid = content ? content->GetSceneObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (grid) {
        pageWidth = grid->CellSize().x + grid->Spacing().x;
    } else {
        engine::Log::Error("PageScrollRect needs a content with a grid layout; its pages do not snap.");
    }
    if (prevButton) {
        Show(prevButton, prevPageIndex > 0);
        prevButton->OnClick().AddListener([this] { ChangePage(prevPageIndexLate - 1); });
    }
    if (nextButton) nextButton->OnClick().AddListener([this] { ChangePage(prevPageIndexLate + 1); });
}

void PageScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    StopMovement();
    engine::RectTransform* content = Content();
    if (!content || pageWidth <= 0) return;
    // Halves go to the even neighbour (the default rounding mode).
    int page = static_cast<int>(std::nearbyint(-(content->AnchoredPosition().x / pageWidth)));
    if (page == prevPageIndex && std::fabs(eventData.delta.x) >= kFlickDelta) {
        page = eventData.delta.x >= 0 ? page - 1 : page + 1;
    }
    ChangePage(page);
}

void PageScrollRect::OnPointerDown(engine::PointerEventData&) { BehaviourExtensions::SafeStopRoutine(*this, routine); }

int PageScrollRect::LastPage() const {
    engine::RectTransform* content = Content();
    return content ? std::max(content->ChildCount() - 1, 0) : 0;
}

void PageScrollRect::UpdateButtons(int index) {
    if (prevButton) Show(prevButton, index > 0);
    if (nextButton) Show(nextButton, index < LastPage());
}

void PageScrollRect::ChangePage(int pageIndex) {
    const int index = engine::Mathf::Clamp(pageIndex, 0, LastPage());
    engine::RectTransform* content = Content();
    const float destination = -pageWidth * static_cast<float>(index);
    if (content && content->AnchoredPosition().x != destination) {
        BehaviourExtensions::SafeStopRoutine(*this, routine);
        const float from = content->AnchoredPosition().x;
        const float seconds = pageWidth > 0 ? duration * std::fabs(from - destination) / pageWidth : 0.0f;
        engine::Ptr<engine::RectTransform> target(content);
        routine = BehaviourExtensions::CallLerpRealtime(
            *this, seconds,
            [target, from, destination](float t) {
                if (auto* c = target.Get()) {
                    c->AnchoredPosition({from + std::min(t * t, 1.0f) * (destination - from), c->AnchoredPosition().y});
                }
            },
            [this, index] {
                prevPageIndexLate = index;
                UpdateButtons(index);
                onPageChanged.Invoke(index);
            });
    }
    prevPageIndex = index;
}

void PageScrollRect::ImmediateChangePage(int pageIndex) {
    const int index = engine::Mathf::Clamp(pageIndex, 0, LastPage());
    engine::RectTransform* content = Content();
    const float destination = -pageWidth * static_cast<float>(index);
    if (content && content->AnchoredPosition().x != destination) {
        BehaviourExtensions::SafeStopRoutine(*this, routine);
        content->AnchoredPosition({destination, content->AnchoredPosition().y});
    }
    UpdateButtons(index);
    prevPageIndex = index;
    prevPageIndexLate = index;
}
