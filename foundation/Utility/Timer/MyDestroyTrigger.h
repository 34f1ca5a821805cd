#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/CancellationToken.h"

#include <optional>

namespace MyLib::Utility {

/// The cancellation shared by the timers of one scene object: cancelled when the object is destroyed, or when a
/// timer bound to it starts or clears.
class MyDestroyTrigger : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.MyDestroyTrigger")

public:
    /// The current source's token; a new source is made when there is none.
    engine::CancellationToken CancellationToken();
    /// Cancels and forgets the current source, if any.
    void Cancel();

    void OnDestroy() override;

private:
    std::optional<engine::CancellationSource> _cancellationTokenSource;
};

}  // namespace MyLib::Utility
