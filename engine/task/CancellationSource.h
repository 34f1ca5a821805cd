#pragma once

#include <initializer_list>
#include <memory>

#include "engine/task/CancellationToken.h"

namespace engine {

/// Signals cancellation to its tokens. Copies share one state.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is cancelled when it is, or when any of the given tokens is.
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);

    void Cancel() { state_->Cancel(); }
    bool IsCancellationRequested() const { return state_->IsCancelled(); }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
