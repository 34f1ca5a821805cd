#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

/// The triangles a graphic adds to its canvas, in the graphic's local space.
class VertexHelper {
public:
    /// A run of triangles drawn with its own texture, from an index on.
    struct Segment {
        Texture* texture = nullptr;
        int firstIndex = 0;
    };

    void Clear() {
        vertices_.clear();
        indices_.clear();
        segments_.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const Vector3& position, const Color& color, const Vector2& uv) {
        vertices_.push_back({position, color, uv});
    }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    /// An axis-aligned quad from its lower-left and upper-right corners and their texture coordinates.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const Color& color);

    /// Triangles added from now on use this texture instead of the graphic's main texture.
    void BeginTexture(Texture* texture) { segments_.push_back({texture, CurrentIndexCount()}); }
    /// Empty when every triangle uses the graphic's main texture.
    const std::vector<Segment>& Segments() const { return segments_; }

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Segment> segments_;
};

}  // namespace engine
