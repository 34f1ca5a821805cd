#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace app {

/// One finger stroke: pressed on the prisoner's start marker, dragged through the floor points, released on the
/// last one.
struct Stroke {
    /// The prisoner's object name in the stage template.
    std::string _unit;
    std::vector<engine::Vector3> _points;
};

/// The strokes that win one stage, drawn in this order.
struct StageStrokes {
    /// The stage template name, as the stage list names it.
    std::string _stage;
    std::vector<Stroke> _strokes;
};

/// The winning strokes of the shipped stages, the data asset at "Autoplay/Strokes.asset".
class StrokeBook : public engine::DataAsset {
    ENGINE_TYPE_NAME("App.StrokeBook")

public:
    static constexpr const char* Address = "Autoplay/Strokes.asset";

    /// The strokes of the stage template; null when the book has none for it.
    const StageStrokes* Find(const std::string& stage) const;

    std::vector<StageStrokes> _stages;
};

}  // namespace app
