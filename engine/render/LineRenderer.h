#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };

/// A ribbon through points, facing the camera (or lying across the transform's z), with widths and colours
/// blended from start to end along its length.
class LineRenderer : public Renderer {
    ENGINE_TYPE_NAME("Engine.LineRenderer")
public:
    LineRenderer();
    ~LineRenderer() override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Growing adds points at the origin.
    void PositionCount(int count);
    /// An index outside the points is refused with a logged error.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return _positions; }

    float StartWidth() const { return _startWidth; }
    void StartWidth(float w) { _startWidth = w; }
    float EndWidth() const { return _endWidth; }
    void EndWidth(float w) { _endWidth = w; }
    Color StartColor() const { return _startColor; }
    void StartColor(const Color& c) { _startColor = c; }
    Color EndColor() const { return _endColor; }
    void EndColor(const Color& c) { _endColor = c; }

    engine::Bounds WorldBounds() const override;
    void Submit(detail::DrawList& list) override;

    std::vector<Vector3> _positions;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    bool _useWorldSpace = true;
    bool _loop = false;
    LineAlignment _alignment = LineAlignment::View;

protected:
    /// World-space points to draw now.
    virtual void WorldPoints(std::vector<Vector3>& out) const;
    /// Width and colour at a fraction of the length (0 start, 1 end).
    virtual float WidthAt(float t) const;
    virtual Color ColorAt(float t) const;
    engine::Material* DefaultMaterial() const override;

private:
    std::unique_ptr<engine::Mesh> mesh_;
    std::vector<Vector3> points_;
};

namespace detail {
/// Builds a camera-facing ribbon through world points into a mesh; widths and colours by length fraction.
void BuildRibbon(Mesh& mesh, const std::vector<Vector3>& points, bool loop, const Vector3& cameraPosition,
                 const Vector3& cameraForward, bool orthographic, const Vector3* alignNormal,
                 const std::function<float(float)>& width, const std::function<Color(float)>& color);
}  // namespace detail

}  // namespace engine
