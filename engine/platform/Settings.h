#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// The application's configuration from content/settings.json: product name, version, layers and their
/// collision matrix, the physics step, the maximum frame time, the first scene and named configuration
/// values.
class Settings {
public:
    static constexpr int kLayerCount = 32;
    /// The physics step's range in seconds.
    static constexpr double kMinPhysicsStep = 0.001;
    static constexpr double kMaxPhysicsStep = 0.1;
    /// The longest "maximumFrameTime": the most scaled time one frame's physics catches up with.
    static constexpr double kMaxFrameTimeLimit = 1.0;

    /// The current engine's settings.
    static Settings& Instance();

    Settings() { collide_.fill(0xFFFFFFFFu); }

    /// Reads a settings file. On any problem the settings stay as they were and every problem is returned,
    /// each naming the file.
    std::vector<std::string> Load(const std::string& path);
    std::vector<std::string> LoadText(std::string_view text, const std::string& fileName);

    /// Pushes the layers and collision matrix into engine::Layers, the product name into PersistentData and
    /// the physics step and maximum frame time into the engine, when one is given. Does nothing before a successful
    /// load.
    void Apply(Engine* engine) const;

    bool IsLoaded() const { return loaded_; }
    const std::string& ProductName() const { return productName_; }
    const std::string& Version() const { return version_; }
    const std::string& FirstScene() const { return firstScene_; }
    float PhysicsStep() const { return physicsStep_; }
    /// At most this much time is caught up by one frame's physics steps ("maximumFrameTime", 1/3 s when
    /// absent), so a slow frame never spirals.
    float MaximumFrameTime() const { return maximumFrameTime_; }
    const std::array<std::string, kLayerCount>& LayerNames() const { return layers_; }
    bool LayersCollide(int a, int b) const;
    /// A configuration value by key: strings as they are, numbers and booleans as their JSON text.
    std::optional<std::string> Get(std::string_view key) const;

private:
    bool loaded_ = false;
    std::string productName_;
    std::string version_;
    std::string firstScene_;
    float physicsStep_ = 0.02f;
    float maximumFrameTime_ = 1.f / 3.f;
    std::array<std::string, kLayerCount> layers_{};
    std::array<uint32_t, kLayerCount> collide_{};
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
