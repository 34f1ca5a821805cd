/*
 * Hands out tokens from one lazily made cancellation source, which is cancelled and dropped
 * together, so a token requested afterwards starts uncancelled.
 */
#include "foundation/Utility/Timer/MyDestroyTrigger.h"

namespace MyLib::Utility {

namespace {
const bool kRegistered = engine::TypeBuilder<MyDestroyTrigger, engine::Behaviour>(MyDestroyTrigger::kTypeName).Done();
}  // namespace

engine::CancellationToken MyDestroyTrigger::CancellationToken() {
    if (!_cancellationTokenSource) _cancellationTokenSource.emplace();
    return _cancellationTokenSource->Token();
}

void MyDestroyTrigger::Cancel() {
    if (!_cancellationTokenSource) return;
    _cancellationTokenSource->Cancel();
    // Without the reset, the next token would come from the cancelled source, and a restarted
    // timer's loop would end without completing.
    _cancellationTokenSource.reset();
}

void MyDestroyTrigger::OnDestroy() { Cancel(); }

}  // namespace MyLib::Utility
