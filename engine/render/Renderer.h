#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace detail {
class DrawList;
}

/// Something the cameras draw: the base of mesh, line, trail, sprite and particle renderers.
///
/// A renderer uses shared materials (assets, possibly used by many renderers) unless code asks for its own
/// copy through Material(), after which changes to that copy touch only this renderer.
class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    engine::Material* SharedMaterial() const;
    void SharedMaterial(engine::Material* material);
    /// Also keeps the material alive while the renderer uses it.
    void SharedMaterial(std::shared_ptr<engine::Material> material);
    std::vector<engine::Material*> SharedMaterials() const;
    void SharedMaterials(const std::vector<engine::Material*>& materials);

    /// This renderer's own copy of its first material, made on first use.
    engine::Material* Material();
    /// Own copies of every material.
    std::vector<engine::Material*> Materials();

    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int order) { _sortingOrder = order; }

    /// World-space bounds of what is drawn.
    virtual engine::Bounds WorldBounds() const;

    void OnAttached() override;

    /// Adds what this renderer draws for a camera pass.
    virtual void Submit(detail::DrawList& list) = 0;

    std::vector<Ptr<engine::Material>> _materials;
    int _sortingOrder = 0;

protected:
    /// The material at index, or the first one, or null.
    engine::Material* MaterialAt(size_t index) const;
    /// Used when no material is set.
    virtual engine::Material* DefaultMaterial() const;

private:
    std::vector<std::shared_ptr<engine::Material>> keepAlive_;
    std::vector<std::unique_ptr<engine::Material>> instances_;
    bool registered_ = false;
};

/// Holds the mesh a mesh renderer draws.
enum class MeshPrimitive { None, Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class MeshFilter final : public Component {
    ENGINE_TYPE_NAME("Engine.MeshFilter")
public:
    /// With no mesh set and a primitive named, the built-in primitive mesh is used.
    engine::Mesh* SharedMesh() const;
    void SharedMesh(engine::Mesh* mesh);
    /// Also keeps the mesh alive while the filter holds it.
    void SharedMesh(std::shared_ptr<engine::Mesh> mesh);
    /// The filter's own mesh: a copy of the shared mesh (or a new empty one) made on first use, which then
    /// becomes the shared mesh.
    engine::Mesh* Mesh();

    Ptr<engine::Mesh> _mesh;
    /// Content names built-in shapes through this: None, or a primitive type's name.
    MeshPrimitive _primitive = MeshPrimitive::None;

private:
    mutable std::shared_ptr<engine::Mesh> keepAlive_;
    std::unique_ptr<engine::Mesh> instance_;
};

/// Draws its object's mesh filter: sub-mesh i with material i.
class MeshRenderer final : public Renderer {
    ENGINE_TYPE_NAME("Engine.MeshRenderer")
public:
    engine::Bounds WorldBounds() const override;
    void Submit(detail::DrawList& list) override;

private:
    Ptr<MeshFilter> filter_;
};

/// A copy of a mesh's vertices, triangles, uv, normals, colours and tangents (sub-meshes kept).
std::unique_ptr<Mesh> CopyMesh(const Mesh& source);

/// Bounds of a local box after a transform.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace engine
