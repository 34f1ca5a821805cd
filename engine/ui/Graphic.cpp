/*
 * Holds the colour, material and tint of a drawable UI element and builds its triangles on
 * request. Mesh fills a reused buffer through the virtual OnPopulateMesh, which by default adds
 * one quad over the rectangle in the graphic's own colour. The tint is kept apart from that mesh:
 * CrossFadeColor either sets it at once or registers a fade with the UI system, and AdvanceFade
 * then moves it step by step. Changes to colour, material or tint are reported through
 * UiSystem::MarkChanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

void Graphic::Color(const engine::Color& color) {
    _color = color;
    SetVerticesDirty();
}

engine::Material* Graphic::Material() const {
    if (engine::Material* own = _material.Get()) return own;
    return DefaultMaterial();
}

void Graphic::Material(engine::Material* material) {
    // Drops the shared hold of the other overload; with a raw pointer the caller looks after the
    // material's lifetime.
    keepMaterial_.reset();
    _material.Reset(material);
    SetMaterialDirty();
}

void Graphic::Material(std::shared_ptr<engine::Material> material) {
    // Read before the move below, which leaves the parameter empty.
    _material.Reset(material.get());
    keepMaterial_ = std::move(material);
    SetMaterialDirty();
}

engine::Material* Graphic::DefaultMaterial() {
    // Lives for the process, like the built-in shaders it uses.
    static engine::Material* m = [] {
        auto* material = new engine::Material("UI/Default");
        material->Name("Default UI Material");
        return material;
    }();
    return m;
}

Texture* Graphic::MainTexture() const { return Texture2D::WhiteTexture(); }

RectTransform* Graphic::GetRectTransform() const {
    SceneObject* o = GetSceneObject();
    return o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr;
}

engine::Canvas* Graphic::Canvas() const {
    SceneObject* o = GetSceneObject();
    return o ? o->GetComponentInParent<engine::Canvas>(true) : nullptr;
}

void Graphic::CanvasRendererColor(const engine::Color& tint) {
    tint_ = tint;
    // A tint set directly ends a running fade, which would otherwise overwrite it on its next
    // step.
    fading_ = false;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    engine::Color to = target;
    if (!useAlpha) to.a = tint_.a;
    // While a fade runs, the tint may just be passing through the requested value, so the request
    // must still replace that fade.
    if (Color::Equals(to, tint_) && !fading_) return;
    if (duration <= 0 || !IsActiveAndEnabled()) {
        CanvasRendererColor(to);
        return;
    }
    // Starts from the tint reached so far, so interrupting a fade causes no jump.
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    detail::UiSystem::Get().StartFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    engine::Color to = tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

bool Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fading_) return false;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDelta : scaledDelta;
    // With a duration of 0.2 and 0.05 elapsed, t is 0.25. The step that reaches 1 still updates
    // the tint and then returns false, telling the caller that the fade is over.
    const float t = fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1.0f;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    SetVerticesDirty();
    if (t >= 1.0f) fading_ = false;
    return fading_;
}

bool Graphic::IsRaycastLocationValid(const Vector2&, const Camera*) const { return true; }

const VertexHelper& Graphic::Mesh() {
    // Rebuilt every time: a quad costs little, and content or animation may write fields directly.
    mesh_.Clear();
    // The returned reference is to this one buffer, so the next call to Mesh overwrites what an
    // earlier caller received.
    OnPopulateMesh(mesh_);
    return mesh_;
}

void Graphic::SetVerticesDirty() { detail::UiSystem::MarkChanged(); }

void Graphic::SetMaterialDirty() { detail::UiSystem::MarkChanged(); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    engine::Rect r = rt->Rect();
    vh.AddRect(r.Min(), r.Max(), {0, 0}, {1, 1}, _color);
}

void Graphic::OnAttached() {
    SceneObject* o = GetSceneObject();
    // Without a RectTransform, OnPopulateMesh has no rectangle and adds nothing.
    if (o && !dynamic_cast<RectTransform*>(&o->GetTransform())) o->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { SetVerticesDirty(); }

void Graphic::OnDisable() {
    // The fade is dropped, not completed: the tint stays at the value it had reached.
    fading_ = false;
    SetVerticesDirty();
}

}  // namespace engine
