#include "engine/task/CancellationSource.h"

namespace engine {

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource linked;
    // The callbacks hold the linked state weakly: a dropped linked source must not be kept by its parents.
    std::weak_ptr<detail::CancelState> weak = linked.state_;
    for (const CancellationToken& token : tokens) {
        token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
    }
    return linked;
}

}  // namespace engine
