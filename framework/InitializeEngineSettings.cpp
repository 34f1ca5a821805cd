/*
 * Registers a start-up hook that builds the persistent root and then applies engine-wide settings.
 * The order matters: the template is loaded and copied first, and without a copy Initialize
 * returns before it touches frame rate or touch mode.
 */
#include "framework/InitializeEngineSettings.h"

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/StartupHooks.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<InitializeEngineSettings, engine::Behaviour>("InitializeEngineSettings").Done();
const bool kHook = engine::StartupHooks::Register("InitializeEngineSettings", &InitializeEngineSettings::Initialize);

}  // namespace

void InitializeEngineSettings::Initialize() {
    engine::AssetHandle handle = engine::Content::Load(PersistentRootAddress, "template");
    // The root must exist before any scene object wakes, so this one load is waited for on the spot.
    auto* root = dynamic_cast<engine::Template*>(handle.WaitForCompletion());
    engine::SceneObject* instance = engine::Instantiate(root);
    if (!instance) return;
    // Released only once the copy exists, because root comes from this handle.
    handle.Release();
    instance->KeepAcrossLoads();
    engine::Application::TargetFrameRate(TargetFrameRate);
    engine::Input::MultiTouchEnabled(false);
}
