/*
 * Holds vertex attributes and per-sub-mesh index lists on the CPU, checks them as they come in,
 * and mirrors them into one interleaved vertex buffer and one index buffer. Edits only mark the
 * mesh dirty; BindForDraw uploads at the next draw and records the index ranges that SubMeshRange
 * hands out. Lengths and indices are checked against the current vertices, so vertices have to be
 * set before attributes and triangles. The device generation tells whether the stored GL names
 * still belong to the current context.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/detail/BuiltinShaders.h"
#include "engine/render/detail/Device.h"

namespace engine {
namespace {

using detail::Device;

const std::vector<int>& EmptyIndices() {
    static const std::vector<int> empty;
    return empty;
}

// An empty list means the attribute is absent and stays that way; a filled one is cut, or padded
// with default-constructed entries.
template <class T>
void FitTo(std::vector<T>& v, size_t n) {
    if (!v.empty() && v.size() != n) v.resize(n);
}

}  // namespace

// One empty sub-mesh exists from the start, so SetTriangles on sub-mesh 0 works without setting a
// count first.
Mesh::Mesh() : Object("Mesh") { subMeshes_.resize(1); }

Mesh::~Mesh() { FreeGpu(); }

void Mesh::FreeGpu() {
    // Names from an earlier generation are not deleted, since the same numbers may by now name
    // other objects in the new context. They are zeroed either way, so a second call does nothing.
    if (generation_ == Device::Generation() && Device::Current()) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = iboBytes_ = 0;
}

bool Mesh::CheckReadable(const char* what) const {
    if (readable_) return true;
    Log::Error(std::string("Mesh '") + Name() + "': " + what + " needs a readable mesh");
    return false;
}

bool Mesh::CheckLength(size_t n, const char* what) const {
    // Zero entries pass whatever the vertex count, which is how an attribute is removed.
    if (n == 0 || n == vertices_.size()) return true;
    Log::Error(std::string("Mesh '") + Name() + "': " + what + " has " + std::to_string(n) + " entries for " +
               std::to_string(vertices_.size()) + " vertices");
    return false;
}

void Mesh::Vertices(std::vector<Vector3> vertices) {
    if (!CheckReadable("setting vertices")) return;
    // Checked before anything changes, so a refusal leaves the mesh whole. With a triangle using
    // index 3, a list of three vertices is refused; to shrink that far, replace or clear the
    // triangles first.
    for (auto& sm : subMeshes_) {
        for (int i : sm) {
            if (i >= static_cast<int>(vertices.size())) {
                Log::Error("Mesh '" + Name() + "': " + std::to_string(vertices.size()) +
                           " vertices are fewer than the triangles use");
                return;
            }
        }
    }
    // The count is taken before the move empties the argument.
    const size_t n = vertices.size();
    vertices_ = std::move(vertices);
    FitTo(normals_, n);
    FitTo(uv_, n);
    FitTo(colors_, n);
    FitTo(tangents_, n);
    RecalculateBounds();
    Changed();
}

void Mesh::Normals(std::vector<Vector3> normals) {
    if (!CheckReadable("setting normals") || !CheckLength(normals.size(), "normals")) return;
    normals_ = std::move(normals);
    Changed();
}

void Mesh::Uv(std::vector<Vector2> uv) {
    if (!CheckReadable("setting uv") || !CheckLength(uv.size(), "uv")) return;
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uv) {
    if (channel != 0) {
        Log::Warning("Mesh '" + Name() + "': only texture-coordinate channel 0 is kept");
        return;
    }
    Uv(std::move(uv));
}

void Mesh::Colors(std::vector<Color> colors) {
    if (!CheckReadable("setting colors") || !CheckLength(colors.size(), "colors")) return;
    colors_ = std::move(colors);
    Changed();
}

void Mesh::Tangents(std::vector<Vector4> tangents) {
    if (!CheckReadable("setting tangents") || !CheckLength(tangents.size(), "tangents")) return;
    tangents_ = std::move(tangents);
    Changed();
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (auto& sm : subMeshes_) all.insert(all.end(), sm.begin(), sm.end());
    return all;
}

void Mesh::Triangles(std::vector<int> triangles) {
    if (!CheckReadable("setting triangles") || !ValidTriangles(triangles)) return;
    subMeshes_.clear();
    subMeshes_.push_back(std::move(triangles));
    // This replaces bounds set by hand; SetTriangles with calculateBounds false keeps them.
    RecalculateBounds();
    Changed();
}

// An empty list passes. While the mesh has no vertices, any index at all is refused.
bool Mesh::ValidTriangles(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + Name() + "': the triangle list's length " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    const int n = VertexCount();
    for (int i : triangles) {
        if (i < 0 || i >= n) {
            Log::Error("Mesh '" + Name() + "': triangle index " + std::to_string(i) + " is outside the " +
                       std::to_string(n) + " vertices");
            return false;
        }
    }
    return true;
}

// The reference points into the mesh's own list, so it must not be kept across calls that replace
// or resize the sub-meshes. A bad index gives a shared empty list instead.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh '" + Name() + "': no sub-mesh " + std::to_string(subMesh));
        return EmptyIndices();
    }
    return subMeshes_[subMesh];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    if (!CheckReadable("setting triangles")) return;
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh '" + Name() + "': no sub-mesh " + std::to_string(subMesh));
        return;
    }
    if (!ValidTriangles(triangles)) return;
    subMeshes_[subMesh] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    Changed();
}

// Added sub-meshes start empty, and those cut off lose their triangles. A negative count acts as
// 0.
void Mesh::SubMeshCount(int count) {
    if (count < 0) count = 0;
    subMeshes_.resize(static_cast<size_t>(count));
    Changed();
}

void Mesh::Clear(bool) {
    if (!CheckReadable("Clear")) return;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    tangents_.clear();
    // Back to the single empty sub-mesh the constructor makes, not to none, so index 0 stays
    // usable.
    subMeshes_.assign(1, {});
    bounds_ = {};
    Changed();
}

// Does not mark the mesh dirty, because bounds are not part of the GPU data.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    if (!CheckReadable("RecalculateNormals")) return;
    std::vector<Vector3> n(vertices_.size());
    for (auto& sm : subMeshes_) {
        // The cross product is left unnormalised, so larger triangles weigh more in a shared
        // vertex's normal: (0,0,0), (2,0,0), (0,2,0) adds (0,0,4), twice its area. Vertices shared
        // between faces come out smooth; duplicated ones keep a hard edge.
        for (size_t t = 0; t + 2 < sm.size(); t += 3) {
            const Vector3& a = vertices_[sm[t]];
            const Vector3& b = vertices_[sm[t + 1]];
            const Vector3& c = vertices_[sm[t + 2]];
            // Clockwise front faces in a left-handed world: this cross product points out of the front.
            Vector3 face = Vector3::Cross(b - a, c - a);
            n[sm[t]] += face;
            n[sm[t + 1]] += face;
            n[sm[t + 2]] += face;
        }
    }
    for (auto& v : n) v = v.Normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::RecalculateTangents() {
    if (!CheckReadable("RecalculateTangents")) return;
    if (uv_.empty() || normals_.empty()) {
        // Without both uvs and normals no direction can be derived, so every vertex gets +x.
        tangents_.assign(vertices_.size(), Vector4(1, 0, 0, 1));
        Changed();
        return;
    }
    std::vector<Vector3> tan(vertices_.size());
    for (auto& sm : subMeshes_) {
        for (size_t t = 0; t + 2 < sm.size(); t += 3) {
            int i0 = sm[t], i1 = sm[t + 1], i2 = sm[t + 2];
            Vector3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
            Vector2 d1 = uv_[i1] - uv_[i0], d2 = uv_[i2] - uv_[i0];
            float det = d1.x * d2.y - d2.x * d1.y;
            // The determinant is twice the triangle's area in uv space; near zero the uvs collapse
            // to a line or point and the division below would blow up.
            if (std::fabs(det) < 1e-12f) continue;
            // Solves the two edges for the direction in which u grows. Edges (2,0,0) and (0,0,2)
            // with uv steps (1,0) and (0,1) give det 1 and tangent (2,0,0).
            Vector3 tv = (e1 * d2.y - e2 * d1.y) / det;
            tan[i0] += tv;
            tan[i1] += tv;
            tan[i2] += tv;
        }
    }
    tangents_.resize(vertices_.size());
    for (size_t i = 0; i < tan.size(); ++i) {
        // Removing the part along the normal makes the tangent perpendicular to it. A vertex with
        // no usable triangle has a zero sum and falls back to +x.
        Vector3 t = Vector3::ProjectOnPlane(tan[i], normals_[i]).Normalized();
        if (t.SqrMagnitude() == 0) t = Vector3(1, 0, 0);
        tangents_[i] = Vector4(t, 1.0f);
    }
    Changed();
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // With no device nothing is uploaded, so the lists are kept and the mesh stays readable.
    if (!Device::Current()) return;
    BindForDraw();
    // Unbinding keeps later buffer and attribute calls from changing this mesh's vertex array.
    glBindVertexArray(0);
    if (markNoLongerReadable) {
        // The GPU copy and the sizes stay; the lists go.
        readable_ = false;
        vertices_ = {};
        normals_ = {};
        uv_ = {};
        colors_ = {};
        tangents_ = {};
    }
}

// Ranges date from the last upload: before the first BindForDraw, every sub-mesh gives an empty
// range.
Mesh::Range Mesh::SubMeshRange(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(ranges_.size())) return {};
    return ranges_[subMesh];
}

bool Mesh::BindForDraw() {
    if (!Device::Current()) return false;
    // The old names died with their context, so they are forgotten rather than deleted, and the
    // dirty flag forces a full rebuild.
    if (generation_ != Device::Generation()) {
        vao_ = vbo_ = ibo_ = 0;
        vboBytes_ = iboBytes_ = 0;
        generation_ = Device::Generation();
        dirty_ = true;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        // Runs while the new vertex array is bound, and once per array, because attribute state is
        // stored in it.
        Device::Current()->AttachInstanceArrays();
        dirty_ = true;
    }
    glBindVertexArray(vao_);
    if (!dirty_) return !ranges_.empty() && vboBytes_ > 0;
    // The CPU lists are gone, so uploading now would replace good buffers with empty ones. After a
    // change of generation vboBytes_ is 0, and such a mesh reports nothing to draw.
    if (!readable_) return vboBytes_ > 0;
    dirty_ = false;

    // Every mesh has the same interleaved layout, its missing attributes filled with the values a shader reads
    // for them: the driver compiles each vertex program once for all meshes, where a layout of its own (or
    // attribute offsets that follow the vertex count) would make it compile the program again. Nothing reads
    // tangents.
    struct GpuVertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
        Color color;
    };
    const size_t n = vertices_.size();
    const size_t bytes = n * sizeof(GpuVertex);
    staging_.resize(bytes);
    for (size_t i = 0; i < n; ++i) {
        GpuVertex v{vertices_[i], normals_.empty() ? Vector3(0, 1, 0) : normals_[i],
                    uv_.empty() ? Vector2(0, 0) : uv_[i], colors_.empty() ? Color::White() : colors_[i]};
        std::memcpy(staging_.data() + i * sizeof(GpuVertex), &v, sizeof v);
    }
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphaning the old storage lets the driver keep drawing from it while the new data goes in.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER, so vbo_ must be
    // bound before these calls; the pointer argument is a byte offset into it.
    auto attribute = [](unsigned slot, int components, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offset));
    };
    attribute(detail::kSlotPosition, 3, offsetof(GpuVertex, position));
    attribute(detail::kSlotNormal, 3, offsetof(GpuVertex, normal));
    attribute(detail::kSlotUv, 2, offsetof(GpuVertex, uv));
    attribute(detail::kSlotColor, 4, offsetof(GpuVertex, color));
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
    vboBytes_ = bytes;

    // All sub-meshes are packed into one index buffer. Lists of 36 and 6 indices give ranges {0,
    // 36} and {36, 6}; first counts indices, not bytes.
    indexStaging_.clear();
    ranges_.clear();
    for (auto& sm : subMeshes_) {
        ranges_.push_back({static_cast<int>(indexStaging_.size()), static_cast<int>(sm.size())});
        for (int i : sm) indexStaging_.push_back(static_cast<uint32_t>(i));
    }
    // The vertex array remembers this binding, so it has to happen while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    iboBytes_ = indexStaging_.size() * sizeof(uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), indexStaging_.data(), usage);
    return !ranges_.empty() && vboBytes_ > 0;
}

}  // namespace engine
