/*
 * Implements what all renderers share, the mesh filter and mesh renderer, and the registration of
 * lights with the ambient colour. Attaching a renderer or light enters it in the current
 * pipeline's registry, and its destructor takes it out again. For a camera pass, a mesh renderer
 * asks its filter for the mesh and adds one draw item for each sub-mesh it has a material for.
 * Materials and meshes stay shared until code asks for an own copy, which then takes the place of
 * the shared one.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

Renderer::Renderer() = default;

// A renderer that was never attached has no entry to remove. GetIfAny is used because Get would
// make a pipeline during teardown.
Renderer::~Renderer() {
    if (registered_) {
        if (auto* p = RenderPipeline::GetIfAny()) p->Remove(this);
    }
}

void Renderer::OnAttached() {
    RenderPipeline::Get().Add(this);
    registered_ = true;
}

Material* Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].Get(); }

void Renderer::SharedMaterial(engine::Material* material) {
    if (_materials.empty()) _materials.resize(1);
    _materials[0].Reset(material);
}

void Renderer::SharedMaterial(std::shared_ptr<engine::Material> material) {
    SharedMaterial(material.get());
    keepAlive_.push_back(std::move(material));
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<engine::Material*> out;
    for (auto& m : _materials) out.push_back(m.Get());
    return out;
}

// Null entries keep their place, so material i still goes with sub-mesh i.
void Renderer::SharedMaterials(const std::vector<engine::Material*>& materials) {
    _materials.clear();
    for (auto* m : materials) _materials.emplace_back(m);
}

// The first slot counts as owned when its pointer is found in instances_, so a second call returns
// the same copy. After SharedMaterial puts another material in the slot, the next call copies that
// one. Earlier copies stay in instances_ until the renderer is destroyed, so pointers to them
// remain valid until then.
Material* Renderer::Material() {
    if (_materials.empty()) _materials.resize(1);
    engine::Material* current = _materials[0].Get();
    for (auto& owned : instances_) {
        if (owned.get() == current) return current;
    }
    // With an empty slot there is nothing to copy, so a new material is built on the default
    // material's shader, or on "Standard" when there is no default.
    auto copy = current ? std::make_unique<engine::Material>(*current)
                        : std::make_unique<engine::Material>(DefaultMaterial() ? DefaultMaterial()->GetShader()
                                                                               : Shader::Find("Standard"));
    copy->Name((current ? current->Name() : std::string("Default-Material")) + " (Instance)");
    _materials[0].Reset(copy.get());
    instances_.push_back(std::move(copy));
    return _materials[0].Get();
}

std::vector<Material*> Renderer::Materials() {
    std::vector<engine::Material*> out;
    for (size_t i = 0; i < _materials.size(); ++i) {
        engine::Material* current = _materials[i].Get();
        bool owned = false;
        for (auto& o : instances_) owned = owned || o.get() == current;
        // A null slot stays null here, whereas Material() fills an empty first slot.
        if (!owned && current) {
            auto copy = std::make_unique<engine::Material>(*current);
            copy->Name(current->Name() + " (Instance)");
            _materials[i].Reset(copy.get());
            instances_.push_back(std::move(copy));
        }
        out.push_back(_materials[i].Get());
    }
    return out;
}

// An index past the end and a null slot both lead to DefaultMaterial(), which is null unless a
// subclass overrides it.
Material* Renderer::MaterialAt(size_t index) const {
    if (index < _materials.size() && _materials[index]) return _materials[index].Get();
    return DefaultMaterial();
}

Material* Renderer::DefaultMaterial() const { return nullptr; }

// A box of no size at the object's position, for renderers that have nothing better to report.
Bounds Renderer::WorldBounds() const {
    return Bounds(GetSceneObject() ? GetSceneObject()->GetTransform().Position() : Vector3(), Vector3());
}

// Translation moves only the centre; the extents use just the 3x3 part. A quarter turn about z
// takes half-sizes (1, 2, 3) to (2, 1, 3). The result encloses the turned box and can be larger
// than it at other angles.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // Extents of a transformed box: the absolute matrix applied to the half-size.
    Vector3 out(std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z);
    Bounds b;
    b.center = c;
    b.extents = out;
    return b;
}

engine::Mesh* MeshFilter::SharedMesh() const {
    // The primitive is fetched on the first read and held in keepAlive_, so later reads skip the
    // lookup.
    if (!_mesh.Get() && _primitive != MeshPrimitive::None && !keepAlive_) {
        // None takes value 0 in MeshPrimitive, hence the minus one: Sphere (1) becomes 0 and Cube
        // (4) becomes 3. The two enums must keep the same order.
        keepAlive_ = engine::Mesh::SharedPrimitive(static_cast<PrimitiveType>(static_cast<int>(_primitive) - 1));
        const_cast<Ptr<engine::Mesh>&>(_mesh).Reset(keepAlive_.get());
    }
    return _mesh.Get();
}

void MeshFilter::SharedMesh(engine::Mesh* mesh) {
    _mesh.Reset(mesh);
    // Setting the mesh already held keeps its owner. Setting null drops the owner, so a named
    // primitive is fetched again on the next read.
    if (keepAlive_.get() != mesh) keepAlive_.reset();
}

void MeshFilter::SharedMesh(std::shared_ptr<engine::Mesh> mesh) {
    _mesh.Reset(mesh.get());
    keepAlive_ = std::move(mesh);
}

Mesh* MeshFilter::Mesh() {
    engine::Mesh* shared = _mesh.Get();
    if (instance_ && shared == instance_.get()) return shared;
    // Replacing instance_ destroys the previous own mesh, so pointers from an earlier call end
    // here if another mesh was set in between.
    instance_ = shared ? CopyMesh(*shared) : std::make_unique<engine::Mesh>();
    if (shared) instance_->Name(shared->Name() + " Instance");
    _mesh.Reset(instance_.get());
    // The shared source may be released only now, after it has been copied.
    keepAlive_.reset();
    return instance_.get();
}

std::unique_ptr<Mesh> CopyMesh(const Mesh& source) {
    auto m = std::make_unique<Mesh>();
    m->Name(source.Name());
    m->Vertices(source.Vertices());
    m->SubMeshCount(source.SubMeshCount());
    // The sub-mesh count is set beforehand, so that each index has a slot to receive its
    // triangles.
    for (int i = 0; i < source.SubMeshCount(); ++i) m->SetTriangles(source.GetTriangles(i), i, false);
    m->Uv(source.Uv());
    m->Normals(source.Normals());
    m->Colors(source.Colors());
    m->Tangents(source.Tangents());
    m->Bounds(source.Bounds());
    if (source.IsDynamic()) m->MarkDynamic();
    return m;
}

Bounds MeshRenderer::WorldBounds() const {
    auto* f = GetComponent<MeshFilter>();
    // Reading SharedMesh may fetch the named primitive, so even a bounds query can fill the
    // filter.
    if (!f || !f->SharedMesh()) return Renderer::WorldBounds();
    return TransformBounds(f->SharedMesh()->Bounds(), GetSceneObject()->GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::Submit(detail::DrawList& list) {
    // The filter is looked up once and kept; an empty reference is looked up again on the next
    // pass.
    if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
    MeshFilter* f = filter_.Get();
    engine::Mesh* mesh = f ? f->SharedMesh() : nullptr;
    // A vertex count of zero rules out drawing only for a readable mesh; an unreadable one is
    // still submitted.
    if (!mesh || (mesh->VertexCount() == 0 && mesh->IsReadable())) return;
    const Transform& t = GetSceneObject()->GetTransform();
    Matrix4x4 m = t.LocalToWorldMatrix();
    Vector3 center = m.MultiplyPoint3x4(mesh->Bounds().center);
    const int subMeshes = mesh->SubMeshCount();
    // Three sub-meshes with two materials give two draws, and one sub-mesh with three materials
    // gives one. With no materials, only sub-mesh 0 is added, with a null material.
    const int count = _materials.empty() ? 1 : std::min<int>(subMeshes, static_cast<int>(_materials.size()));
    for (int i = 0; i < count; ++i) {
        engine::Material* material = i < static_cast<int>(_materials.size()) ? _materials[i].Get() : nullptr;
        list.Add(mesh, i, material, m, center, _sortingOrder, nullptr, &t);
    }
}

namespace {
// One value for the whole process, not one per engine or scene.
engine::Color g_ambient{0.4f, 0.4f, 0.4f, 1.0f};
}

Light::~Light() {
    if (registered_) {
        if (auto* p = RenderPipeline::GetIfAny()) p->Remove(this);
    }
}

void Light::OnAttached() {
    RenderPipeline::Get().Add(this);
    registered_ = true;
}

engine::Color RenderSettings::AmbientLight() { return g_ambient; }
void RenderSettings::AmbientLight(const engine::Color& c) { g_ambient = c; }

namespace {
// Registration happens as a side effect of initialising this constant, during static
// initialisation. The strings are the names by which types, fields and enum values are looked up,
// so renaming a member must leave them alone.
const bool kRegistered = [] {
    TypeBuilder<Renderer, Behaviour>("Engine.Renderer")
        .Field("_materials", &Renderer::_materials)
        .Field("_sortingOrder", &Renderer::_sortingOrder)
        .Done();
    RegisterEnum<MeshPrimitive>("Engine.MeshPrimitive", {{"None", MeshPrimitive::None},
                                                         {"Sphere", MeshPrimitive::Sphere},
                                                         {"Capsule", MeshPrimitive::Capsule},
                                                         {"Cylinder", MeshPrimitive::Cylinder},
                                                         {"Cube", MeshPrimitive::Cube},
                                                         {"Plane", MeshPrimitive::Plane},
                                                         {"Quad", MeshPrimitive::Quad}});
    TypeBuilder<MeshFilter, Component>("Engine.MeshFilter")
        .Field("_mesh", &MeshFilter::_mesh)
        .Field("_primitive", &MeshFilter::_primitive)
        .Done();
    TypeBuilder<MeshRenderer, Renderer>("Engine.MeshRenderer").Done();
    RegisterEnum<LightType>("Engine.LightType", {{"Directional", LightType::Directional}});
    TypeBuilder<Light, Behaviour>("Engine.Light")
        .Field("_type", &Light::_type)
        .Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine
