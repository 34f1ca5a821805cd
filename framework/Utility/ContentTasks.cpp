#include "framework/Utility/ContentTasks.h"

#include <memory>
#include <optional>

#include "engine/task/Waits.h"

// The waits are named locals: GCC 12 destroys a temporary awaitable that owns captures twice when it is the
// operand of co_await.

namespace MyLib::Utility {

engine::Task<void> ContentTasks::WhenDone(engine::AssetHandle handle) {
    engine::WaitUntil done([handle] { return !handle.IsValid() || handle.IsDone(); });
    co_await done;
}

engine::Task<void> ContentTasks::WhenDone(engine::SceneHandle handle) {
    engine::WaitUntil done([handle] { return handle.IsDone() || handle.Status() == engine::LoadStatus::None; });
    co_await done;
}

engine::Task<bool> ContentTasks::Unload(engine::SceneHandle handle) {
    auto went = std::make_shared<std::optional<bool>>();
    engine::Content::UnloadScene(handle, [went](bool unloaded) { *went = unloaded; });
    engine::WaitUntil done([went] { return went->has_value(); });
    co_await done;
    co_return **went;
}

}  // namespace MyLib::Utility
