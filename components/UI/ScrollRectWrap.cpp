#include "components/UI/ScrollRectWrap.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ScrollRectWrap, engine::ScrollRect>(ScrollRectWrap::kTypeName).Done();

}  // namespace

void ScrollRectWrap::OnBeginDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    isScroll = true;
}

void ScrollRectWrap::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    isScroll = false;
}
