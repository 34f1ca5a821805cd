#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A ribbon behind a moving object: points are dropped at the object's position as it moves and fade out
/// after Time seconds. Widths and colours run from the head (start) to the tail (end).
class TrailRenderer final : public Renderer {
    ENGINE_TYPE_NAME("Engine.TrailRenderer")
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float Time() const { return _time; }
    void Time(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void MinVertexDistance(float d) { _minVertexDistance = d; }
    /// While false no new points are added; the existing ones still age.
    bool Emitting() const { return _emitting; }
    void Emitting(bool v) { _emitting = v; }

    /// Points kept now, oldest first (the head, the object's current position, is not among them).
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void LateUpdate() override;
    void Submit(detail::DrawList& list) override;
    engine::Bounds WorldBounds() const override;

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    bool _emitting = true;

protected:
    engine::Material* DefaultMaterial() const override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> points_;
    std::unique_ptr<engine::Mesh> mesh_;
    std::vector<Vector3> scratch_;
};

}  // namespace engine
