/*
 * Compares three colours with the values last written and sends the changed ones to the renderer's
 * materials. Wake takes the comparison values from the materials, and LateUpdate then runs Apply
 * for slots 0 to 2.
 */
#include "components/Utilities/MaterialColorChanger.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

const bool kRegistered = engine::TypeBuilder<MaterialColorChanger, engine::Behaviour>(MaterialColorChanger::kTypeName)
                             .Field("color1", &MaterialColorChanger::color1)
                             .Field("color2", &MaterialColorChanger::color2)
                             .Field("color3", &MaterialColorChanger::color3)
                             .Done();

// The engine's colour inequality.
bool Differs(const engine::Color& a, const engine::Color& b) {
    // The squared distance over all four channels: 0.001 in one channel gives 1e-6 and differs,
    // 0.000001 gives 1e-12 and counts as equal.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f;
}

}  // namespace

void MaterialColorChanger::Wake() {
    _renderer.Reset(GetComponent<engine::Renderer>());
    engine::Renderer* renderer = _renderer.Get();
    const std::vector<engine::Material*> materials =
        renderer ? renderer->Materials() : std::vector<engine::Material*>{};
    // With no material to read, the previous colours start equal to the current ones, so Apply has
    // nothing to do until a colour changes.
    if (materials.empty()) {
        engine::Log::Error("MaterialColorChanger needs a renderer with at least one material.");
        prevColor1 = color1;
        prevColor2 = color2;
        prevColor3 = color3;
        return;
    }
    prevColor1 = materials[0]->GetColor();
    prevColor2 = materials.size() >= 2 ? materials[1]->GetColor() : color2;
    prevColor3 = materials.size() >= 3 ? materials[2]->GetColor() : color3;
}

void MaterialColorChanger::LateUpdate() {
    Apply(color1, prevColor1, 0);
    Apply(color2, prevColor2, 1);
    Apply(color3, prevColor3, 2);
}

void MaterialColorChanger::Apply(const engine::Color& color, engine::Color& prev, size_t index) {
    if (!Differs(color, prev)) return;
    engine::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    const std::vector<engine::Material*> materials = renderer->Materials();
    if (index >= materials.size()) return;
    materials[index]->SetColor(color);
    // Recorded only after the write, so a change that found no renderer or material stays pending
    // and is tried again next frame.
    prev = color;
}
