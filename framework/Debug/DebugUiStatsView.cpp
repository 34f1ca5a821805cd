/*
 * Registers the component while static objects are initialised and lists its text reference under
 * the name _textFps.
 */
#include "framework/Debug/DebugUiStatsView.h"

#include "engine/ui/Text.h"

namespace MyLib::Debug {
namespace {

const bool kRegistered = engine::TypeBuilder<DebugUiStatsView, engine::Behaviour>(DebugUiStatsView::kTypeName)
                             .Field("_textFps", &DebugUiStatsView::_textFps)
                             .Done();

}  // namespace
}  // namespace MyLib::Debug
