#pragma once

namespace engine::detail {

/// The GUI overlay pass: a layout and a repaint event to every live behaviour, then queued input events.
void RunGuiPass();

}  // namespace engine::detail
