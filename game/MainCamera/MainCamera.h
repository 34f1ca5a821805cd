#pragma once

namespace engine {
class Camera;
}  // namespace engine

namespace Project::Game {

/// The game's main camera for the presentation components: the one game header they include, in a library of
/// its own so that they need not link the game. The game supplies the lookup when it is linked.
class MainCamera {
public:
    using Lookup = engine::Camera* (*)();

    /// The loaded game's main camera; null while no game (or no main camera) is loaded, or none is linked.
    static engine::Camera* Find();

    /// Called once by the game at start-up; returns true so that it can initialise a constant.
    static bool SetLookup(Lookup lookup);
};

}  // namespace Project::Game
