#pragma once

// What renderers hand the pipeline: each renderer, those of other modules too (world text), adds its parts to the
// list of the camera being drawn. The pipeline alone sorts and draws it.

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Mesh;
class Material;
class Texture;
class Shader;
class Transform;
}  // namespace engine

namespace engine::detail {

/// One mesh part to draw with one material.
struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    /// Replaces the material's "_MainTex" (sprites share one material across textures).
    Texture* mainTexture = nullptr;
    Matrix4x4 objectToWorld = Matrix4x4::Identity();
    int queue = 0;
    int sortingOrder = 0;
    float depth = 0;  // along the camera's view, for back-to-front sorting
    uint32_t sequence = 0;
    /// Where objectToWorld came from, so that the transform's kept inverse serves (null: none).
    const Transform* transform = nullptr;
    // Worked out once per pass before sorting: the shader drawing the item, and the material whose values a whole
    // instanced draw uses (null when they come with each instance).
    Shader* shader = nullptr;
    const Material* shared = nullptr;
};

/// What a camera pass sees.
struct CameraView {
    const Camera* camera = nullptr;
    Vector3 position;
    Vector3 forward;
    Matrix4x4 view = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    bool orthographic = false;
    float deltaTime = 0;
};

class DrawList {
public:
    const CameraView& View() const { return *view_; }
    void Reset(const CameraView& view) {
        view_ = &view;
        items.clear();
    }
    /// The item's queue comes from the material; depth from the world position along the view.
    void Add(Mesh* mesh, int subMesh, Material* material, const Matrix4x4& objectToWorld, const Vector3& center,
             int sortingOrder, Texture* mainTexture = nullptr, const Transform* transform = nullptr);

    std::vector<DrawItem> items;

private:
    const CameraView* view_ = nullptr;
};

}  // namespace engine::detail
