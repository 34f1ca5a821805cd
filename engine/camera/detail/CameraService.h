#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace engine::detail {

/// Per-engine lists of live virtual cameras and brains; the brains run after the late updates.
class CameraService final : public EngineService {
public:
    explicit CameraService(Engine& engine);
    ~CameraService() override;

    static CameraService& Get() { return Engine::Current().Service<CameraService>(); }

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);

    /// The live camera with the highest priority; the most recently activated among equals.
    VirtualCamera* Best() const;
    unsigned NextActivation() { return ++activations_; }

private:
    void Run();

    Engine* engine_;
    Engine::HookId hook_;
    unsigned activations_ = 0;
    std::vector<Ptr<VirtualCamera>> cameras_;
    std::vector<Ptr<CameraBrain>> brains_;
};

}  // namespace engine::detail
