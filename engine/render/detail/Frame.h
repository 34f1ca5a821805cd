#pragma once

#include "engine/math/Rect.h"

namespace engine {
class RenderTexture;
}

namespace engine::detail {

/// While a camera's last image effect runs, blits into the camera's target land in its viewport only.
struct BlitViewport {
    bool active = false;
    RenderTexture* target = nullptr;
    Rect pixels;
};
extern BlitViewport g_blitViewport;

}  // namespace engine::detail
