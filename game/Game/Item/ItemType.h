#pragma once

namespace Project::Game::Item {

/// Kinds of pick-up item.
enum class ItemType { IronPipe = 0 };

}  // namespace Project::Game::Item
