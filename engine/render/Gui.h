#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

/// An event of the GUI overlay pass, handed to every live behaviour's OnGui.
struct GuiEvent {
    enum class Type { Layout, Repaint, MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, Used };
    Type type = Type::Layout;
    /// Pixels from the top-left corner of the screen, as GUI rectangles are.
    Vector2 mousePosition;
    int button = 0;
    int keyCode = 0;

    /// Marks the event as handled; later behaviours see Type::Used.
    void Use() { type = Type::Used; }
    /// The event being delivered, or null outside the pass.
    static GuiEvent* Current();
};

/// Immediate drawing in the GUI overlay pass. Rectangles are in pixels from the screen's top-left corner;
/// drawing happens only during repaint events.
class Gui {
public:
    /// Tint applied by DrawTexture; white at the start of every pass.
    static engine::Color Color();
    static void Color(const engine::Color& tint);
    static void DrawTexture(const Rect& screenRect, Texture* texture);
    static void DrawTexture(const Rect& screenRect, Texture* texture, const engine::Color& tint);
    /// Queues an input event for the next pass (each one is preceded by a layout event).
    static void PostEvent(const GuiEvent& event);
    /// Textures drawn in the last repaint event.
    static int LastRepaintDrawCount();
};

}  // namespace engine
