#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn over the rectangle through a rectangle of texture coordinates.
class RawImage : public Graphic {
    ENGINE_TYPE_NAME("Engine.RawImage")
public:
    engine::Texture* Texture() const;
    void Texture(engine::Texture* texture);
    /// Normalised texture coordinates: (0, 0, 1, 1) shows the whole texture; larger sizes repeat it.
    Rect UvRect() const { return _uvRect; }
    void UvRect(const Rect& rect);

    engine::Texture* MainTexture() const override;

    Ptr<engine::Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

}  // namespace engine
