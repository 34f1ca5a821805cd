#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

/// A scroll view that tells whether it is being dragged.
class ScrollRectWrap : public engine::ScrollRect {
    ENGINE_TYPE_NAME("ScrollRectWrap")

public:
    bool IsScroll() const { return isScroll; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool isScroll = false;
};
