#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/KeyframeCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemSubEmitterType { Birth = 0, Collision = 1, Death = 2, Trigger = 3, Manual = 4 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4 };

/// A value that is a constant, a curve, or a random pick between two constants or two curves. Curves are
/// evaluated at the normalised time of the system (or of the particle's life) and scaled by curveMultiplier.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    KeyframeCurve curveMin;
    KeyframeCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT(google-explicit-constructor)
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, KeyframeCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, KeyframeCurve min, KeyframeCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    /// t: normalised time; lerp: where between min and max (a per-particle random value).
    float Evaluate(float t, float lerp = 1.0f) const;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

class ParticleSystem;

struct ParticleSubEmitter {
    Ptr<ParticleSystem> system;
    ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Birth;
};

/// Emits, moves and ages particles; a ParticleSystemRenderer on the same object draws them.
class ParticleSystem final : public Behaviour {
    ENGINE_TYPE_NAME("Engine.ParticleSystem")
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        Color startColor = Color::White();
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::White();
        Color end = Color::White();
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size{1.0f};
    };
    struct SubEmittersModule {
        bool enabled = false;
        std::vector<ParticleSubEmitter> emitters;
    };
    struct TrailModule {
        bool enabled = false;
        /// Fraction of the particle's lifetime a trail point lives.
        MinMaxCurve lifetime{1.0f};
        float minVertexDistance = 0.2f;
        float widthOverTrail = 1.0f;
    };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        Color startColor = Color::White();
        float random = 0;
        std::vector<Vector3> trail;
    };

    MainModule& Main() { return _main; }
    EmissionModule& Emission() { return _emission; }
    SubEmittersModule& SubEmitters() { return _subEmitters; }
    TrailModule& Trails() { return _trails; }

    int SubEmittersCount() const { return static_cast<int>(_subEmitters.emitters.size()); }
    /// Null for an index outside the list.
    ParticleSystem* GetSubEmitterSystem(int index) const;
    ParticleSystemSubEmitterType GetSubEmitterType(int index) const;
    void AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type);
    /// Fires the sub-emitters of a type at a point (how collisions, triggers and manual calls reach them).
    void TriggerSubEmitters(ParticleSystemSubEmitterType type, const Vector3& worldPosition);
    void TriggerSubEmitter(int index);

    void Play();
    /// Stops emitting; living particles run out (or vanish with clear).
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return emitting_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Advances the simulation by dt seconds (Update does this with the frame's delta).
    void Simulate(float dt);

    uint32_t _randomSeed = 1;

    void Start() override;
    void Update() override;

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    SubEmittersModule _subEmitters;
    TrailModule _trails;

private:
    float Random01();
    void Spawn(const Vector3& localPosition, const Vector3& direction);
    void EmitAt(int count, const Vector3* worldPosition);
    Matrix4x4 ToWorld() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool started_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    uint64_t rng_ = 0;
};

/// Draws the particles of the system on its object as camera-facing quads (and their trails).
class ParticleSystemRenderer final : public Renderer {
    ENGINE_TYPE_NAME("Engine.ParticleSystemRenderer")
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;
    void Submit(detail::DrawList& list) override;
    engine::Bounds WorldBounds() const override;

    /// Material of the particle trails; the particle material when unset.
    Ptr<engine::Material> _trailMaterial;

protected:
    engine::Material* DefaultMaterial() const override;

private:
    std::unique_ptr<engine::Mesh> mesh_;
    std::unique_ptr<engine::Mesh> trailMesh_;
};

}  // namespace engine
