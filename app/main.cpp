// The game's executable. Until the game's scenes exist it reports its version and runs the engine's
// self-check: a few frames of a scene with one behaviour.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr const char* kVersion = "0.1.0";

class SelfCheck : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

int RunSelfCheck() {
    engine::Engine engine;
    engine.Scenes().CreateScene("SelfCheck");
    auto* check = engine::SceneObject::Create("Check")->AddComponent<SelfCheck>();
    for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
    bool ok = check->updates == 10;
    engine::Log::Write(ok ? engine::LogLevel::Info : engine::LogLevel::Error,
                       ok ? "engine self-check passed" : "engine self-check FAILED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", kVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: app [--version] [--help]\n");
            return 0;
        }
    }
    std::printf("app %s\n", kVersion);
    return RunSelfCheck();
}
