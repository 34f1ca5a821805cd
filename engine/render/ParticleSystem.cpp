/*
 * Simulates particles on the CPU and turns them into meshes for drawing. Update passes the frame's
 * delta to Simulate, which first ages and moves the living particles and then emits new ones
 * through EmitAt and Spawn. Births and deaths go through TriggerSubEmitters, which emits straight
 * into other systems. Submit reads the resulting particle list and rebuilds world-space quads and
 * trail ribbons from it. Positions are stored in the space named by simulationSpace, so code that
 * needs world positions converts them when that space is Local. A static initialiser at the end
 * registers the types and their fields.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

constexpr float kDeg2Rad = 0.017453292f;
const Vector3 kGravity(0, -9.81f, 0);

}  // namespace

// Constant mode reads constantMax and ignores both arguments; Curve mode ignores lerp.
// curveMultiplier scales the two curve modes and leaves constants alone. Since lerp defaults to 1,
// a caller that omits it gets the upper bound of a two-value mode. With constants 2 and 6, lerp
// 0.25 gives 2 + 4 * 0.25 = 3.
float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMin + (constantMax - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(t) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
            return (a + (b - a) * lerp) * curveMultiplier;
        }
    }
    // Reached when mode holds a number outside the enum, since the four named modes all return
    // above.
    return 0.0f;
}

ParticleSystem* ParticleSystem::GetSubEmitterSystem(int index) const {
    if (index < 0 || index >= SubEmittersCount()) return nullptr;
    return _subEmitters.emitters[static_cast<size_t>(index)].system.Get();
}

// An index outside the list yields Birth, which looks the same as a real Birth entry. Callers that
// must tell them apart compare the index with SubEmittersCount first.
ParticleSystemSubEmitterType ParticleSystem::GetSubEmitterType(int index) const {
    if (index < 0 || index >= SubEmittersCount()) return ParticleSystemSubEmitterType::Birth;
    return _subEmitters.emitters[static_cast<size_t>(index)].type;
}

// Appending does not switch the module on: births and deaths fire this entry only while
// _subEmitters.enabled is true. A null system may be stored, because TriggerSubEmitters skips
// entries whose pointer is empty.
void ParticleSystem::AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type) {
    ParticleSubEmitter e;
    e.system.Reset(system);
    e.type = type;
    _subEmitters.emitters.push_back(std::move(e));
}

float ParticleSystem::Random01() {
    // 64-bit LCG: the same seed always gives the same effect.
    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
    // The shift keeps the top 24 of 64 bits, which a float holds exactly. The largest result is
    // 16777215 / 16777216, so the value can be 0 but stays below 1.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

// Scale is fixed at one, so the object's own scale changes neither particle positions nor
// directions. WorldBounds and Submit build the same matrix and must stay in step with this one.
Matrix4x4 ParticleSystem::ToWorld() const {
    const Transform& t = GetSceneObject()->GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

void ParticleSystem::Play() {
    // Seeding happens on the first start only. Playing again later continues the random sequence,
    // so a second run differs from the first.
    if (!started_) rng_ = _randomSeed;
    started_ = true;
    // After a pause this just resumes: clock, emission carry and remaining delay keep their
    // values. The code below restarts the cycle, but leaves living particles in place.
    if (paused_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = _main.startDelay;
}

// The pause is lifted as well, because Update returns early while paused and the remaining
// particles would otherwise never age out. playing_ is left alone here; Simulate clears it once
// the list is empty.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Start() {
    if (_main.playOnAwake && !playing_) Play();
}

// There is no check of playing_. A system used as a sub-emitter may never have been played, yet
// the particles emitted into it still have to move and die.
void ParticleSystem::Update() {
    if (paused_) return;
    Simulate(engine::Time::DeltaTime());
}

// Position and direction must already be in simulation space. When the system is full the call
// returns before drawing random numbers, so a rejected particle does not advance the sequence.
void ParticleSystem::Spawn(const Vector3& position, const Vector3& direction) {
    if (static_cast<int>(particles_.size()) >= _main.maxParticles) return;
    const float t = _main.duration > 0 ? time_ / _main.duration : 0.0f;
    Particle p;
    // Kept for the particle's whole life: it picks the lifetime here and later the point between
    // two size or trail curves, so those choices do not flicker from frame to frame. Size and
    // speed use separate draws and vary independently of it.
    p.random = Random01();
    // The floor keeps lifetime above zero, because age / lifetime is computed in Simulate and
    // Submit.
    p.lifetime = std::max(0.0001f, _main.startLifetime.Evaluate(t, p.random));
    p.startSize = _main.startSize.Evaluate(t, Random01());
    p.startColor = _main.startColor;
    p.velocity = direction * _main.startSpeed.Evaluate(t, Random01());
    p.position = position;
    if (_trails.enabled) p.trail.push_back(position);
    particles_.push_back(std::move(p));
}

// Emits count particles from the shape. A null worldPosition means the object's own position;
// otherwise the shape is centred on that world point but still turned by this object's rotation.
// The shape is worked out in local space with +Z as forward, then converted to simulation space.
void ParticleSystem::EmitAt(int count, const Vector3* worldPosition) {
    const bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = ToWorld();
    for (int i = 0; i < count; ++i) {
        Vector3 local, dir(0, 0, 1);
        if (_shape.enabled) {
            switch (_shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    Vector3 d(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
                    d = d.Normalized();
                    // A zero vector has no direction, so forward is used in its place.
                    if (d.SqrMagnitude() == 0) d = Vector3(0, 0, 1);
                    // Folding z to its positive side turns the sphere into the half that faces
                    // forward.
                    if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::fabs(d.z);
                    dir = d;
                    local = d * (_shape.radius * Random01());
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    float a = Random01() * 6.2831853f;
                    // Works as the sideways part of a vector whose forward part is 1. At 45
                    // degrees tan is 1, so a draw of 0.5 gives a slope of 0.5, about 26.6 degrees
                    // off the axis.
                    float spread = std::tan(_shape.angle * kDeg2Rad) * Random01();
                    dir = Vector3(std::cos(a) * spread, std::sin(a) * spread, 1).Normalized();
                    // The square root spreads points evenly over the disc's area; a plain draw
                    // would crowd the centre. With radius 1, a draw of 0.25 lands at 0.5. Position
                    // and direction share the angle a, so particles lean away from the axis on the
                    // side where they start.
                    float r = _shape.radius * std::sqrt(Random01());
                    local = Vector3(std::cos(a) * r, std::sin(a) * r, 0);
                    break;
                }
            }
        }
        Vector3 position = local;
        Vector3 direction = dir;
        if (worldPosition) {
            // Sub-emitters start where the parent particle was, in the space this system simulates in.
            position = world ? *worldPosition + toWorld.MultiplyVector(local)
                             : toWorld.Inverse().MultiplyPoint3x4(*worldPosition) + local;
            direction = world ? toWorld.MultiplyVector(dir) : dir;
        } else if (world) {
            position = toWorld.MultiplyPoint3x4(local);
            direction = toWorld.MultiplyVector(dir);
        }
        Spawn(position, direction);
        if (_subEmitters.enabled) {
            // TriggerSubEmitters takes a world position, so a local one is converted first.
            Vector3 w = world ? position : toWorld.MultiplyPoint3x4(position);
            TriggerSubEmitters(ParticleSystemSubEmitterType::Birth, w);
        }
    }
}

// Emits at once into the systems of matching type; their start delay and burst times play no part.
// The enabled flag is tested by EmitAt and Simulate before they call, not here, so a direct call
// works with the module off.
void ParticleSystem::TriggerSubEmitters(ParticleSystemSubEmitterType type, const Vector3& worldPosition) {
    for (auto& e : _subEmitters.emitters) {
        ParticleSystem* sub = e.system.Get();
        // Skipping the system itself stops an entry that points back at its owner from recursing.
        if (!sub || sub == this || e.type != type) continue;
        int count = 0;
        for (auto& b : sub->_emission.bursts) count += b.count;
        // Without burst particles the count comes from the emission rate at time 0, cut to a whole
        // number and at least 1. Bursts of 20 and 5 give 25; no bursts and a rate of 10 give 10; a
        // rate of 0.5 gives 1.
        if (count == 0) count = std::max(1, static_cast<int>(sub->_emission.rateOverTime.Evaluate(0)));
        // The target may never have been played, so it is seeded here. Setting started_ keeps a
        // later Play from seeding it again and repeating the same numbers.
        if (!sub->started_) {
            sub->rng_ = sub->_randomSeed;
            sub->started_ = true;
        }
        sub->EmitAt(count, &worldPosition);
    }
}

void ParticleSystem::TriggerSubEmitter(int index) {
    ParticleSystem* sub = GetSubEmitterSystem(index);
    if (!sub) return;
    Vector3 here = GetSceneObject()->GetTransform().Position();
    // The null check above also covers a bad index, so this access is in range. The entry is
    // copied because the list is replaced below.
    ParticleSubEmitter only = _subEmitters.emitters[static_cast<size_t>(index)];
    ParticleSystemSubEmitterType type = only.type;
    // Fire just this one, whatever its kind.
    auto saved = _subEmitters.emitters;
    // TriggerSubEmitters walks the whole list by type, so the list is cut down to this entry for
    // the call and then put back. Passing the entry's own type makes it pass the filter.
    _subEmitters.emitters = {only};
    TriggerSubEmitters(type, here);
    _subEmitters.emitters = std::move(saved);
}

// Advances one step; zero or negative dt does nothing. Existing particles are handled before
// emission, so those emitted below first move on the next step.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = ToWorld();
    // Ageing and moving.
    const Vector3 gravity = kGravity * _main.gravityModifier;
    // The index advances only when a particle is kept. Erasing moves the next one into slot i, and
    // stepping on would skip it.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Must run before the erase, which invalidates p and with it the position of the
            // death.
            if (_subEmitters.enabled) {
                Vector3 w = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
                TriggerSubEmitters(ParticleSystemSubEmitterType::Death, w);
            }
            particles_.erase(particles_.begin() + static_cast<long>(i));
            continue;
        }
        // Gravity is defined in world space, so for a local system it is turned into the object's
        // frame; a tilted object's particles still fall straight down. Velocity is updated before
        // position, so the move uses the new speed.
        p.velocity += (world ? gravity : toWorld.Inverse().MultiplyVector(gravity)) * dt;
        p.position += p.velocity * dt;
        if (_trails.enabled) {
            if (p.trail.empty() || Vector3::Distance(p.trail.back(), p.position) >= _trails.minVertexDistance) {
                p.trail.push_back(p.position);
            }
            // Trail points live a fraction of the particle's lifetime; with a step per point, keep that many.
            float keepSeconds = _trails.lifetime.Evaluate(p.age / p.lifetime, p.random) * p.lifetime;
            // With 1 second to keep and steps of 0.25, four points stay. At least two are kept
            // because Submit skips shorter trails, and the floor on dt stops tiny steps from
            // inflating the number.
            size_t keep = static_cast<size_t>(std::max(2.0f, keepSeconds / std::max(dt, 1e-3f)));
            // The oldest points are at the front, so the tail end is cut.
            if (p.trail.size() > keep) p.trail.erase(p.trail.begin(), p.trail.end() - static_cast<long>(keep));
        }
        ++i;
    }
    // Once emission has ended, the system counts as playing until its last particle is gone.
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the step left after the delay ran out is used for emission. With 0.25 left
        // and a step of 0.5, emission covers the remaining 0.25.
        dt = -delayLeft_;
    }
    // Emission over this step, then bursts whose time was crossed.
    const float before = time_;
    time_ += dt;
    if (_emission.enabled) {
        const float t = _main.duration > 0 ? std::min(1.0f, before / _main.duration) : 0.0f;
        // Fractions of a particle are carried between steps, so low rates work at high frame
        // rates. At rate 10 and dt 0.03 each step adds 0.3; the fourth reaches 1.2, emits one and
        // carries 0.2.
        emitCarry_ += _emission.rateOverTime.Evaluate(t, Random01()) * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        if (n > 0) EmitAt(n, nullptr);
        for (auto& b : _emission.bursts) {
            // The window includes its start and excludes its end, so a burst on a step boundary
            // fires once, and one at time 0 fires in the first step.
            if (b.time >= before && b.time < time_) EmitAt(b.count, nullptr);
        }
    }
    if (time_ >= _main.duration) {
        if (_main.loop && _main.duration > 0) {
            // The overshoot starts the next cycle, and bursts it has already passed fire below.
            // With duration 5, a clock of 5.25 becomes 0.25: a burst at 0 fires now, while one at
            // 0.5 waits for a later step's window.
            time_ = std::fmod(time_, _main.duration);
            if (_emission.enabled) {
                for (auto& b : _emission.bursts) {
                    if (b.time < time_) EmitAt(b.count, nullptr);
                }
            }
        } else {
            // A single run, or a duration of zero or less, ends here. Living particles carry on,
            // and the branch above clears playing_ after the last one dies.
            time_ = _main.duration;
            emitting_ = false;
        }
    }
}

// Both meshes are created once and kept; Submit clears and refills them, hence the dynamic mark.
ParticleSystemRenderer::ParticleSystemRenderer()
    : mesh_(std::make_unique<engine::Mesh>()), trailMesh_(std::make_unique<engine::Mesh>()) {
    mesh_->Name("Particles");
    mesh_->MarkDynamic();
    trailMesh_->Name("Particle trails");
    trailMesh_->MarkDynamic();
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

Material* ParticleSystemRenderer::DefaultMaterial() const {
    // Built on the first call and then shared by all renderers. Nothing here deletes it, so the
    // pointer stays valid until the program ends.
    static engine::Material* m = [] {
        auto* material = new engine::Material("Particles/Alpha Blended");
        material->Name("Default-Particle");
        return material;
    }();
    return m;
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    auto* ps = GetComponent<ParticleSystem>();
    Vector3 here = GetSceneObject()->GetTransform().Position();
    // The box starts at the object's position, so that point is included even when particles have
    // drifted far away, and a missing system still gives a usable result.
    Bounds b(here, Vector3());
    if (!ps) return b;
    const bool world = ps->_main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform& t = GetSceneObject()->GetTransform();
    Matrix4x4 m = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    for (auto& p : ps->Particles()) b.Encapsulate(world ? p.position : m.MultiplyPoint3x4(p.position));
    return b;
}

// Rebuilds the geometry from the current particles. Vertices are computed in world space, which is
// why both meshes are added with an identity matrix.
void ParticleSystemRenderer::Submit(detail::DrawList& list) {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->ParticleCount() == 0) return;
    const auto& view = list.View();
    const bool world = ps->_main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform& t = GetSceneObject()->GetTransform();
    const Matrix4x4 toWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    // Billboards take the camera's axes.
    const Matrix4x4 cameraPose = view.view.Inverse();
    const Vector3 right = cameraPose.MultiplyVector({1, 0, 0}).Normalized();
    const Vector3 up = cameraPose.MultiplyVector({0, 1, 0}).Normalized();

    std::vector<Vector3> verts;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> tris;
    const auto& particles = ps->Particles();
    verts.reserve(particles.size() * 4);
    for (auto& p : particles) {
        float life = p.age / p.lifetime;
        float size = p.startSize;
        if (ps->_sizeOverLifetime.enabled) size *= ps->_sizeOverLifetime.size.Evaluate(life, p.random);
        Color c = p.startColor;
        if (ps->_colorOverLifetime.enabled) {
            // Unclamped is enough: Simulate removes a particle once age reaches lifetime, so life
            // stays from 0 to below 1.
            c = c * Color::LerpUnclamped(ps->_colorOverLifetime.start, ps->_colorOverLifetime.end, life);
        }
        Vector3 center = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        Vector3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        // Taken before the corners are added, so it is the index of this quad's first vertex.
        int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {center - r - u, center + r - u, center + r + u, center - r + u});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        colors.insert(colors.end(), {c, c, c, c});
        // Corners run bottom left, bottom right, top right, top left. The third particle has base
        // 8 and gives triangles 8, 11, 10 and 8, 10, 9.
        tris.insert(tris.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    mesh_->Clear();
    mesh_->Vertices(std::move(verts));
    mesh_->Uv(std::move(uv));
    mesh_->Colors(std::move(colors));
    mesh_->Triangles(std::move(tris));
    list.Add(mesh_.get(), 0, MaterialAt(0), Matrix4x4::Identity(), mesh_->Bounds().center, _sortingOrder);

    if (!ps->_trails.enabled) return;
    // Every trail goes into one mesh: build each ribbon and append it.
    std::vector<Vector3> tv;
    std::vector<Color> tc;
    std::vector<Vector2> tuv;
    std::vector<int> tt;
    engine::Mesh ribbon;
    std::vector<Vector3> pts;
    for (auto& p : particles) {
        if (p.trail.size() < 2) continue;
        pts.clear();
        Vector3 head = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        // Trail points are recorded only after a minimum distance, so the ribbon starts at the
        // current position to stay attached to the particle. The recorded points follow from
        // newest to oldest.
        pts.push_back(head);
        for (auto it = p.trail.rbegin(); it != p.trail.rend(); ++it) {
            Vector3 w = world ? *it : toWorld.MultiplyPoint3x4(*it);
            // Drops repeated points, such as a newest trail point equal to the head, which would
            // make a segment of no length.
            if (!(w == pts.back())) pts.push_back(w);
        }
        // A particle that has not moved may collapse to one point, which makes no ribbon.
        if (pts.size() < 2) continue;
        const float width = p.startSize * ps->_trails.widthOverTrail;
        const Color color = p.startColor;
        detail::BuildRibbon(
            ribbon, pts, false, view.position, view.forward, view.orthographic, nullptr,
            [width](float s) { return width * (1.0f - s); },
            [color](float s) { return Color(color.r, color.g, color.b, color.a * (1.0f - s)); });
        int base = static_cast<int>(tv.size());
        tv.insert(tv.end(), ribbon.Vertices().begin(), ribbon.Vertices().end());
        tc.insert(tc.end(), ribbon.Colors().begin(), ribbon.Colors().end());
        tuv.insert(tuv.end(), ribbon.Uv().begin(), ribbon.Uv().end());
        // Ribbon indices count from 0, so they are shifted by the vertices already gathered from
        // earlier trails.
        for (int i : ribbon.GetTriangles(0)) tt.push_back(base + i);
    }
    if (tv.empty()) return;
    trailMesh_->Clear();
    trailMesh_->Vertices(std::move(tv));
    trailMesh_->Colors(std::move(tc));
    trailMesh_->Uv(std::move(tuv));
    trailMesh_->Triangles(std::move(tt));
    engine::Material* trailMaterial = _trailMaterial ? _trailMaterial.Get() : MaterialAt(0);
    list.Add(trailMesh_.get(), 0, trailMaterial, Matrix4x4::Identity(), trailMesh_->Bounds().center, _sortingOrder);
}

namespace {
// The lambda runs during static initialisation, so the registrations happen without an explicit
// call; the constant exists to trigger it. A new serialised field has to be added to its builder
// here as well as to the struct.
const bool kRegistered = [] {
    RegisterEnum<ParticleSystemCurveMode>("Engine.ParticleSystemCurveMode",
                                          {{"Constant", ParticleSystemCurveMode::Constant},
                                           {"Curve", ParticleSystemCurveMode::Curve},
                                           {"TwoCurves", ParticleSystemCurveMode::TwoCurves},
                                           {"TwoConstants", ParticleSystemCurveMode::TwoConstants}});
    RegisterEnum<ParticleSystemSubEmitterType>("Engine.ParticleSystemSubEmitterType",
                                               {{"Birth", ParticleSystemSubEmitterType::Birth},
                                                {"Collision", ParticleSystemSubEmitterType::Collision},
                                                {"Death", ParticleSystemSubEmitterType::Death},
                                                {"Trigger", ParticleSystemSubEmitterType::Trigger},
                                                {"Manual", ParticleSystemSubEmitterType::Manual}});
    RegisterEnum<ParticleSystemSimulationSpace>(
        "Engine.ParticleSystemSimulationSpace",
        {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    RegisterEnum<ParticleSystemShapeType>("Engine.ParticleSystemShapeType",
                                          {{"Sphere", ParticleSystemShapeType::Sphere},
                                           {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                           {"Cone", ParticleSystemShapeType::Cone}});
    using PS = ParticleSystem;
    TypeBuilder<MinMaxCurve>("Engine.MinMaxCurve")
        .Field("mode", &MinMaxCurve::mode)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("curveMin", &MinMaxCurve::curveMin)
        .Field("curveMax", &MinMaxCurve::curveMax)
        .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
        .Done();
    TypeBuilder<ParticleBurst>("Engine.ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Done();
    TypeBuilder<ParticleSubEmitter>("Engine.ParticleSubEmitter")
        .Field("system", &ParticleSubEmitter::system)
        .Field("type", &ParticleSubEmitter::type)
        .Done();
    TypeBuilder<PS::MainModule>("Engine.ParticleSystem.MainModule")
        .Field("duration", &PS::MainModule::duration)
        .Field("loop", &PS::MainModule::loop)
        .Field("startDelay", &PS::MainModule::startDelay)
        .Field("startLifetime", &PS::MainModule::startLifetime)
        .Field("startSpeed", &PS::MainModule::startSpeed)
        .Field("startSize", &PS::MainModule::startSize)
        .Field("startColor", &PS::MainModule::startColor)
        .Field("gravityModifier", &PS::MainModule::gravityModifier)
        .Field("simulationSpace", &PS::MainModule::simulationSpace)
        .Field("playOnAwake", &PS::MainModule::playOnAwake)
        .Field("maxParticles", &PS::MainModule::maxParticles)
        .Done();
    TypeBuilder<PS::EmissionModule>("Engine.ParticleSystem.EmissionModule")
        .Field("enabled", &PS::EmissionModule::enabled)
        .Field("rateOverTime", &PS::EmissionModule::rateOverTime)
        .Field("bursts", &PS::EmissionModule::bursts)
        .Done();
    TypeBuilder<PS::ShapeModule>("Engine.ParticleSystem.ShapeModule")
        .Field("enabled", &PS::ShapeModule::enabled)
        .Field("shapeType", &PS::ShapeModule::shapeType)
        .Field("radius", &PS::ShapeModule::radius)
        .Field("angle", &PS::ShapeModule::angle)
        .Done();
    TypeBuilder<PS::ColorOverLifetimeModule>("Engine.ParticleSystem.ColorOverLifetimeModule")
        .Field("enabled", &PS::ColorOverLifetimeModule::enabled)
        .Field("start", &PS::ColorOverLifetimeModule::start)
        .Field("end", &PS::ColorOverLifetimeModule::end)
        .Done();
    TypeBuilder<PS::SizeOverLifetimeModule>("Engine.ParticleSystem.SizeOverLifetimeModule")
        .Field("enabled", &PS::SizeOverLifetimeModule::enabled)
        .Field("size", &PS::SizeOverLifetimeModule::size)
        .Done();
    TypeBuilder<PS::SubEmittersModule>("Engine.ParticleSystem.SubEmittersModule")
        .Field("enabled", &PS::SubEmittersModule::enabled)
        .Field("emitters", &PS::SubEmittersModule::emitters)
        .Done();
    TypeBuilder<PS::TrailModule>("Engine.ParticleSystem.TrailModule")
        .Field("enabled", &PS::TrailModule::enabled)
        .Field("lifetime", &PS::TrailModule::lifetime)
        .Field("minVertexDistance", &PS::TrailModule::minVertexDistance)
        .Field("widthOverTrail", &PS::TrailModule::widthOverTrail)
        .Done();
    // Settings are listed, while running state such as the particle list, clock and random state
    // is not. Behaviour is named as the base type.
    TypeBuilder<PS, Behaviour>("Engine.ParticleSystem")
        .Field("_randomSeed", &PS::_randomSeed)
        .Field("_main", &PS::_main)
        .Field("_emission", &PS::_emission)
        .Field("_shape", &PS::_shape)
        .Field("_colorOverLifetime", &PS::_colorOverLifetime)
        .Field("_sizeOverLifetime", &PS::_sizeOverLifetime)
        .Field("_subEmitters", &PS::_subEmitters)
        .Field("_trails", &PS::_trails)
        .Method("Play", &PS::Play)
        .Method("Clear", &PS::Clear)
        .Done();
    TypeBuilder<ParticleSystemRenderer, Renderer>("Engine.ParticleSystemRenderer")
        .Field("_trailMaterial", &ParticleSystemRenderer::_trailMaterial)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine
