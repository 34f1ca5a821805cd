/*
 * Registers the stroke types and their fields with the engine during static initialisation, and
 * looks up a stage's strokes by name.
 */
#include "StrokeBook.h"

namespace app {
namespace {

const bool kStrokeRegistered =
    engine::TypeBuilder<Stroke>("App.Stroke").Field("_unit", &Stroke::_unit).Field("_points", &Stroke::_points).Done();

const bool kStageRegistered = engine::TypeBuilder<StageStrokes>("App.StageStrokes")
                                  .Field("_stage", &StageStrokes::_stage)
                                  .Field("_strokes", &StageStrokes::_strokes)
                                  .Done();

const bool kBookRegistered =
    engine::TypeBuilder<StrokeBook, engine::DataAsset>("App.StrokeBook").Field("_stages", &StrokeBook::_stages).Done();

}  // namespace

// Exact match; the first entry wins on duplicates. The pointer leads into _stages, so changing
// that vector can invalidate it.
const StageStrokes* StrokeBook::Find(const std::string& stage) const {
    for (const StageStrokes& entry : _stages) {
        if (entry._stage == stage) return &entry;
    }
    return nullptr;
}

}  // namespace app
