/*
 * Keeps the splash flag as a service of the current engine; it starts out finished until
 * SetFinished(false) clears it.
 */
#include "engine/platform/SplashScreen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct SplashState : EngineService {
    bool finished = true;
};

}  // namespace

bool SplashScreen::IsFinished() { return Engine::Current().Service<SplashState>().finished; }
void SplashScreen::SetFinished(bool finished) { Engine::Current().Service<SplashState>().finished = finished; }

}  // namespace engine
