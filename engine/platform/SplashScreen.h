#pragma once

namespace engine {

/// The start-up splash. This runtime shows none, so it is finished unless a test holds it up.
class SplashScreen {
public:
    static bool IsFinished();
    static void SetFinished(bool finished);
};

}  // namespace engine
