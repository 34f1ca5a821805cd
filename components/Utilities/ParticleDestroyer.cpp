/*
 * Works out how long the particle systems on an object and below it can run, then waits that long,
 * calls back and destroys the object. Start measures each system it finds through GetLifeTime and
 * keeps the longest result. The measuring recurses through sub-emitters and reads the curves
 * through GetMaxValue.
 */
#include "components/Utilities/ParticleDestroyer.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/KeyCurveExtensions.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ParticleDestroyer, engine::Behaviour>(ParticleDestroyer::kTypeName).Done();

// A sub-emitter chain that leads back to a system already being measured would never end; it counts 0 there.
float LifeTime(engine::ParticleSystem& ps, std::vector<const engine::ParticleSystem*>& open) {
    if (std::find(open.begin(), open.end(), &ps) != open.end()) return 0.0f;
    open.push_back(&ps);
    // The last particle can be born at the end of the duration, so its longest life and its
    // trail's are added: duration 5 and lifetime 2 give 7.
    float t = ParticleDestroyer::GetMaxValue(ps.Main().startLifetime);
    if (ps.Trails().enabled) t += ParticleDestroyer::GetMaxValue(ps.Trails().lifetime);
    t += ps.Main().duration;
    if (ps.SubEmitters().enabled) {
        for (int i = 0; i < ps.SubEmittersCount(); ++i) {
            engine::ParticleSystem* sub = ps.GetSubEmitterSystem(i);
            if (!sub) continue;
            const float s = LifeTime(*sub, open);
            // A Death sub-emitter starts when a particle dies, so its run is added: 7 plus 3 gives
            // 10. A Birth one runs alongside, so a run of 4 leaves 10 as it is.
            switch (ps.GetSubEmitterType(i)) {
                case engine::ParticleSystemSubEmitterType::Death:
                    t += s;
                    break;
                case engine::ParticleSystemSubEmitterType::Birth:
                    t = std::max(t, s);
                    break;
                default:
                    break;
            }
        }
    }
    // Removed on the way out so that a system reached again through another branch is measured in
    // full; only one still being measured counts 0.
    open.pop_back();
    return t;
}

}  // namespace

void ParticleDestroyer::SetCallback(std::function<void()> callback) {
    this->callback = ActionExtensions::OrEmpty(std::move(callback));
}

float ParticleDestroyer::GetMaxValue(const engine::MinMaxCurve& curve) {
    switch (curve.mode) {
        case engine::ParticleSystemCurveMode::Constant:
            return curve.constantMax;
        case engine::ParticleSystemCurveMode::Curve:
            return KeyCurveExtensions::GetMax(curve.curveMax);
        case engine::ParticleSystemCurveMode::TwoCurves:
            return std::max(KeyCurveExtensions::GetMax(curve.curveMin), KeyCurveExtensions::GetMax(curve.curveMax));
        case engine::ParticleSystemCurveMode::TwoConstants:
            return curve.constantMax;
    }
    return 0.0f;
}

float ParticleDestroyer::GetLifeTime(engine::ParticleSystem& particleSystem) {
    std::vector<const engine::ParticleSystem*> open;
    return LifeTime(particleSystem, open);
}

void ParticleDestroyer::Start() {
    // Stays 0 when no particle system is found; the wait is then started with 0 seconds.
    float lifetime = 0.0f;
    auto measure = [&lifetime](engine::ParticleSystem& ps) { lifetime = std::max(lifetime, GetLifeTime(ps)); };
    engine::Transform& transform = GetSceneObject()->GetTransform();
    TransformExtensions::FindComponent<engine::ParticleSystem>(transform, measure);
    TransformExtensions::FindAllChildrensComponent<engine::ParticleSystem>(transform, measure);
    engine::Ptr<ParticleDestroyer> self(this);
    BehaviourExtensions::CallWaitForSeconds(*this, lifetime, [self] {
        if (!self) return;
        self->callback();
        // The callback may have destroyed the component, hence the second test.
        if (self) engine::Destroy(self->GetSceneObject());
    });
}
