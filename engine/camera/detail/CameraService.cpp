/*
 * Keeps the engine's cameras and brains, picks the camera to show, and updates the brains once per
 * run of the kCameraBrain hook. Components add and remove themselves, and entries whose object has
 * gone are skipped and later swept out.
 */
#include "engine/camera/detail/CameraService.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace engine::detail {

CameraService::CameraService(Engine& engine) : engine_(&engine) {
    // The hook captures this, so the destructor must remove it.
    hook_ = engine_->AddHook(frame::kCameraBrain, [this] { Run(); });
}

CameraService::~CameraService() { engine_->RemoveHook(hook_); }

void CameraService::Add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.emplace_back(camera);
}

void CameraService::Remove(VirtualCamera* camera) {
    // Dead entries go along with the one asked for.
    std::erase_if(cameras_, [camera](const Ptr<VirtualCamera>& p) { return !p || p.Get() == camera; });
}

void CameraService::Add(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.emplace_back(brain);
}

void CameraService::Remove(CameraBrain* brain) {
    std::erase_if(brains_, [brain](const Ptr<CameraBrain>& p) { return !p || p.Get() == brain; });
}

VirtualCamera* CameraService::Best() const {
    VirtualCamera* best = nullptr;
    for (auto& c : cameras_) {
        VirtualCamera* v = c.Get();
        if (!v || !v->IsActiveAndEnabled() || v->IsDestroying()) continue;
        // Equal priorities compare activation numbers: with priority 10 twice and activations 3
        // and 7, 7 wins. Returns null when no camera qualifies.
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationOrder() > best->ActivationOrder())) {
            best = v;
        }
    }
    return best;
}

void CameraService::Run() {
    Engine::WalkGuard guard(*engine_);
    // A copy, since an update may add or remove brains and so change brains_ during the loop.
    auto brains = brains_;
    for (auto& b : brains) {
        if (b && b->IsActiveAndEnabled())
            b->ManualUpdate(b->IgnoreTimeScale() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    std::erase_if(brains_, [](const Ptr<CameraBrain>& p) { return !p; });
    std::erase_if(cameras_, [](const Ptr<VirtualCamera>& p) { return !p; });
}

}  // namespace engine::detail
