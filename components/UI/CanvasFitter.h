#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class CanvasScaler;
}

/// On screens narrower than 16:9 the canvas matches the width, so that nothing is cut at the sides; otherwise the
/// editor's match stays.
class CanvasFitter : public engine::Behaviour {
    ENGINE_TYPE_NAME("CanvasFitter")

public:
    void Wake() override;

    engine::Ptr<engine::CanvasScaler> canvasScaler;
};
