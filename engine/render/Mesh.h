#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Vertex and index lists with optional per-vertex attributes, drawn as triangles per sub-mesh.
///
/// Attribute lists are either empty or one entry per vertex. Bad input (a list of the wrong length, an
/// index past the vertices) is refused with a logged error and the mesh keeps what it had.
class Mesh final : public Object {
public:
    Mesh();
    ~Mesh() override;

    /// Built-in shapes: a unit cube, a sphere of diameter 1, a capsule 2 high and 1 wide along y, a
    /// cylinder 2 high and 1 wide, a 10 x 10 plane facing +y, a 1 x 1 quad facing -z.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// The built-in shape that every mesh filter naming it shares while any holds it, so that their parts can be
    /// drawn together.
    static std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type);

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    /// Changing the count keeps the other attributes only where they still fit (they are cut or padded).
    void Vertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return normals_; }
    void Normals(std::vector<Vector3> normals);
    /// Texture coordinates of channel 0.
    const std::vector<Vector2>& Uv() const { return uv_; }
    void Uv(std::vector<Vector2> uv);
    void SetUVs(int channel, std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return colors_; }
    void Colors(std::vector<Color> colors);
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    void Tangents(std::vector<Vector4> tangents);

    /// Every sub-mesh's triangles, one after another.
    std::vector<int> Triangles() const;
    /// Replaces all sub-meshes by one.
    void Triangles(std::vector<int> triangles);
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SubMeshCount(int count);

    /// Empties everything; keepVertexLayout is accepted for compatibility.
    void Clear(bool keepVertexLayout = true);
    void RecalculateNormals();
    void RecalculateBounds();
    void RecalculateTangents();
    const engine::Bounds& Bounds() const { return bounds_; }
    void Bounds(const engine::Bounds& b) { bounds_ = b; }

    /// A hint that the mesh changes often (its GPU buffers are made for frequent updates).
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    /// Sends the data to the GPU now; with markNoLongerReadable the CPU copy is dropped.
    void UploadMeshData(bool markNoLongerReadable);
    bool IsReadable() const { return readable_; }

    /// Bumped on every change.
    uint64_t Version() const { return version_; }

    /// Binds the mesh's vertex array, uploading first if needed; false when there is nothing to draw.
    bool BindForDraw();
    /// Index range of a sub-mesh in the bound index buffer.
    struct Range {
        int first = 0;
        int count = 0;
    };
    Range SubMeshRange(int subMesh) const;

private:
    bool CheckLength(size_t n, const char* what) const;
    bool ValidTriangles(const std::vector<int>& triangles) const;
    bool CheckReadable(const char* what) const;
    void Changed() {
        ++version_;
        dirty_ = true;
    }
    void FreeGpu();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector4> tangents_;
    std::vector<std::vector<int>> subMeshes_;
    engine::Bounds bounds_;
    bool dynamic_ = false;
    bool readable_ = true;
    bool dirty_ = true;
    uint64_t version_ = 0;

    // GPU copy.
    uint64_t generation_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    size_t vboBytes_ = 0;
    size_t iboBytes_ = 0;
    std::vector<Range> ranges_;
    std::vector<uint8_t> staging_;
    std::vector<uint32_t> indexStaging_;
};

}  // namespace engine
