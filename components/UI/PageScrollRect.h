#pragma once

#include <cstdint>

#include "components/UI/PageChangedEvent.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class Button;
}

/// A horizontal scroll view whose content is a grid of pages laid out left to right: a release snaps to the
/// nearest page (a short flick on the same page turns one page), and page moves run on real time with an ease-in.
/// The previous/next buttons count from the page at which the last move finished, so a second click during a
/// move aims at the same page instead of skipping one.
class PageScrollRect : public engine::ScrollRect, public engine::IPointerDownHandler {
    ENGINE_TYPE_NAME("PageScrollRect")

public:
    PageChangedEvent& OnPageChanged() { return onPageChanged; }

    /// Raises the page event on arrival; nothing happens when the content is already at the page.
    void ChangePage(int pageIndex);
    /// Without animation and without the event.
    void ImmediateChangePage(int pageIndex);

    int PageIndex() const { return prevPageIndex; }
    int ArrivedPageIndex() const { return prevPageIndexLate; }
    float PageWidth() const { return pageWidth; }

    void Wake() override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    /// Stops a running page move where it is, without its end.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // Seconds to travel one full page width.
    float duration = 0.2f;
    engine::Ptr<engine::Button> prevButton;
    engine::Ptr<engine::Button> nextButton;
    PageChangedEvent onPageChanged;

private:
    int LastPage() const;
    void UpdateButtons(int index);

    float pageWidth = 0;
    int32_t prevPageIndex = 0;
    int32_t prevPageIndexLate = 0;
    engine::RoutineHandle routine;
};
