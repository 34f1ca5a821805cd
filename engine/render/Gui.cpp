/*
 * Runs the GUI overlay pass and draws its textures. RunGuiPass sends a layout event, then the
 * posted events, then a repaint, each through Deliver to the live behaviours. Their DrawTexture
 * calls take effect only while the repaint is current. The state is an engine service, so it
 * belongs to the current engine.
 */
#include "engine/render/Gui.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Device.h"
#include "engine/render/detail/Gui.h"

namespace engine {
namespace {

// The current pointer refers to a local of Deliver, so it must not be kept beyond the OnGui call.
struct GuiState : EngineService {
    std::vector<GuiEvent> posted;
    GuiEvent* current = nullptr;
    engine::Color tint = engine::Color::White();
    int drawCount = 0;
    int lastRepaintDrawCount = 0;
};

GuiState& State() { return Engine::Current().Service<GuiState>(); }

// Created once and never deleted; each draw overwrites its colour.
Material& GuiMaterial() {
    static Material* m = [] {
        auto* material = new Material("Hidden/Internal-GUITexture");
        material->Hidden(true);
        return material;
    }();
    return *m;
}

GuiEvent Make(GuiEvent::Type type) {
    GuiEvent e;
    e.type = type;
    return e;
}

// Each behaviour gets a fresh copy, so changes to other fields do not reach the next one; only
// Used carries over.
void Deliver(GuiState& s, GuiEvent event) {
    s.current = &event;
    Engine::Current().ForEachLiveBehaviour([&](Behaviour& b) {
        GuiEvent copy = event;
        s.current = &copy;
        b.OnGui(copy);
        // A behaviour that used the event hides it from the ones after it.
        if (copy.type == GuiEvent::Type::Used) event.type = GuiEvent::Type::Used;
    });
    s.current = nullptr;
}

}  // namespace

GuiEvent* GuiEvent::Current() {
    Engine* e = Engine::CurrentIfAny();
    if (!e) return nullptr;
    auto* s = e->ServiceIfAny<GuiState>();
    return s ? s->current : nullptr;
}

engine::Color Gui::Color() { return State().tint; }

void Gui::Color(const engine::Color& tint) { State().tint = tint; }

void Gui::DrawTexture(const Rect& r, Texture* texture) { DrawTexture(r, texture, State().tint); }

void Gui::DrawTexture(const Rect& r, Texture* texture, const engine::Color& tint) {
    GuiState& s = State();
    // Using the repaint event also ends drawing, since its type is then Used.
    if (!s.current || s.current->type != GuiEvent::Type::Repaint || !texture) return;
    // Counted before the device check, so the null backend counts draws too.
    ++s.drawCount;
    detail::Device* d = detail::Device::Current();
    if (!d) return;
    Material& m = GuiMaterial();
    m.SetColor(tint);
    Shader* shader = m.GetShader();
    detail::Program* p = d->GetProgram(*shader);
    if (!p) return;
    d->BindTarget(nullptr);
    const float w = static_cast<float>(d->TargetWidth()), h = static_cast<float>(d->TargetHeight());
    if (w <= 0 || h <= 0) return;
    d->UseProgram(*p);
    d->ApplyState(shader->Description());
    d->SetMaterialUniforms(*p, &m, texture);
    // Maps pixels to clip space and flips y. On a 540 x 960 target, x 135 with width 270 gives
    // -0.5 to 0.5, and y 0 with height 240 gives 1 down to 0.5.
    const float x0 = r.x / w * 2 - 1, x1 = (r.x + r.width) / w * 2 - 1;
    const float yTop = 1 - r.y / h * 2, yBottom = 1 - (r.y + r.height) / h * 2;
    d->DrawQuad(x0, yBottom, x1, yTop);
}

void Gui::PostEvent(const GuiEvent& event) { State().posted.push_back(event); }

int Gui::LastRepaintDrawCount() { return State().lastRepaintDrawCount; }

namespace detail {

void RunGuiPass() {
    GuiState& s = State();
    s.tint = engine::Color::White();
    // Taken out before delivery, so an event posted from OnGui waits for the next pass and cannot
    // disturb the loop below.
    auto posted = std::move(s.posted);
    s.posted.clear();
    Deliver(s, Make(GuiEvent::Type::Layout));
    // Two posted events make six deliveries in all: layout, layout, first, layout, second,
    // repaint.
    for (auto& e : posted) {
        Deliver(s, Make(GuiEvent::Type::Layout));
        Deliver(s, e);
    }
    s.drawCount = 0;
    Deliver(s, Make(GuiEvent::Type::Repaint));
    s.lastRepaintDrawCount = s.drawCount;
}

}  // namespace detail

}  // namespace engine
