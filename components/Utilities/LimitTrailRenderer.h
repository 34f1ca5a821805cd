#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <utility>
#include <vector>

/// A trail of the object's recent world positions drawn by line renderers, limited in age and in length: the
/// line runs back along the path from the newest position for at most `length`, whatever the sample spacing.
class LimitTrailRenderer : public engine::Behaviour {
    ENGINE_TYPE_NAME("LimitTrailRenderer")

public:
    /// (age in seconds, world position), oldest first.
    using Sample = std::pair<float, engine::Vector3>;

    /// Appends a sample of the given age.
    void InsertPosition(const engine::Vector3& position, float deltaTime);
    /// Shifts every stored sample by value.
    void AddPosition(const engine::Vector3& value);

    const std::vector<Sample>& Samples() const { return worldList; }
    /// The points handed to the line renderers at the last step, newest first.
    const std::vector<engine::Vector3>& Points() const { return localList; }

    void OnEnable() override;
    void LateUpdate() override;

    float time = 1.0f;
    float length = 10.0f;
    std::vector<engine::Ptr<engine::LineRenderer>> lineRendererArray;

private:
    void Step(float deltaTime, const engine::Vector3& current);

    std::vector<Sample> worldList;
    std::vector<engine::Vector3> localList;
};
