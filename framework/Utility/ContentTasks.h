#pragma once

#include "engine/content/Content.h"
#include "engine/task/Task.h"

namespace MyLib::Utility {

/// Catalog loads as awaitable tasks. The waits resume in the update phase of the frame in which the catalog
/// completed the load, so a load that is already done does not suspend at all.
class ContentTasks {
public:
    /// Ends once the load has completed, or once the handle was released.
    static engine::Task<void> WhenDone(engine::AssetHandle handle);
    static engine::Task<void> WhenDone(engine::SceneHandle handle);
    /// Unloads the handle's scene and gives the handle up; ends with whether a scene went.
    static engine::Task<bool> Unload(engine::SceneHandle handle);
};

}  // namespace MyLib::Utility
