#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

/// Something a canvas draws: a rectangle of triangles with a colour, a material and a texture.
///
/// Graphics share one default UI material unless given their own. The colour set here is the graphic's own;
/// transitions of controls tint it further through the renderer colour, which CrossFadeColor animates.
class Graphic : public Behaviour {
public:
    Graphic();
    ~Graphic() override;

    engine::Color Color() const { return _color; }
    void Color(const engine::Color& color);
    /// The graphic's own material, or the default UI material shared by every graphic without one.
    engine::Material* Material() const;
    void Material(engine::Material* material);
    /// Also keeps the material alive while the graphic uses it.
    void Material(std::shared_ptr<engine::Material> material);
    /// The material every UI graphic uses unless it has its own.
    static engine::Material* DefaultMaterial();
    /// Only raycast targets take pointer events and count as "pointer over UI".
    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool value) { _raycastTarget = value; }

    virtual Texture* MainTexture() const;
    RectTransform* GetRectTransform() const;
    /// The nearest canvas above (or on) its object.
    engine::Canvas* Canvas() const;

    /// The tint the canvas multiplies the colour by; white unless a transition set it.
    engine::Color CanvasRendererColor() const { return tint_; }
    void CanvasRendererColor(const engine::Color& tint);
    /// Fades the renderer tint to the target over the duration (at once for a duration of 0 or less).
    void CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Advances a running fade; the UI system calls it each frame.
    bool AdvanceFade(float scaledDelta, float unscaledDelta);

    /// Whether a screen point that lies inside the rectangle hits the graphic (the rectangle test is done).
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const;

    /// The triangles in local space, rebuilt when the graphic changed.
    const VertexHelper& Mesh();
    void SetVerticesDirty();
    void SetMaterialDirty();

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Color _color = engine::Color::White();
    Ptr<engine::Material> _material;
    bool _raycastTarget = true;

protected:
    /// Fills the triangles of the graphic in local space (the rectangle is GetRectTransform()->Rect()).
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    std::shared_ptr<engine::Material> keepMaterial_;
    VertexHelper mesh_;
    engine::Color tint_ = engine::Color::White();
    engine::Color fadeFrom_;
    engine::Color fadeTo_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
};

}  // namespace engine
