/*
 * Describes a knot's position, two tangents and rotation to the type registry under fixed names;
 * the work is done by the initialiser of a namespace-scope constant.
 */
#include "engine/spline/BezierKnot.h"

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

const bool kRegistered = TypeBuilder<BezierKnot>("Engine.BezierKnot")
                             .Field("position", &BezierKnot::position)
                             .Field("tangentIn", &BezierKnot::tangentIn)
                             .Field("tangentOut", &BezierKnot::tangentOut)
                             .Field("rotation", &BezierKnot::rotation)
                             .Done();

}  // namespace
}  // namespace engine
