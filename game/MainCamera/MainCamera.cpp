#include "game/MainCamera/MainCamera.h"

namespace Project::Game {
namespace {

// Constant-initialised, so it is empty before any start-up code of the game runs.
MainCamera::Lookup lookup_ = nullptr;

}  // namespace

engine::Camera* MainCamera::Find() { return lookup_ ? lookup_() : nullptr; }

bool MainCamera::SetLookup(Lookup lookup) {
    lookup_ = lookup;
    return true;
}

}  // namespace Project::Game
