#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <vector>

/// Turns its mesh into flat-shaded triangles whose heights ripple in rings around an origin.
class PolyWave : public engine::Behaviour {
    ENGINE_TYPE_NAME("PolyWave")

public:
    /// The squared ring spacing once the component has woken.
    float WaveLength() const { return waveLength; }

    void Wake() override;
    void Update() override;

    float waveHeight = 0.5f;
    float waveFrequency = 0.5f;
    float waveLength = 0.75f;
    engine::Vector3 waveOriginPosition;

private:
    engine::Ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> vertices;
    float pi2 = 6.2831855f;
};
