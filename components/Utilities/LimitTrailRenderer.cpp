#include "components/Utilities/LimitTrailRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

const bool kRegistered = engine::TypeBuilder<LimitTrailRenderer, engine::Behaviour>(LimitTrailRenderer::kTypeName)
                             .Field("time", &LimitTrailRenderer::time)
                             .Field("length", &LimitTrailRenderer::length)
                             .Field("lineRendererArray", &LimitTrailRenderer::lineRendererArray)
                             .Done();

}  // namespace

void LimitTrailRenderer::InsertPosition(const engine::Vector3& position, float deltaTime) {
    worldList.emplace_back(deltaTime, position);
}

void LimitTrailRenderer::AddPosition(const engine::Vector3& value) {
    for (auto& sample : worldList) sample.second = sample.second + value;
}

void LimitTrailRenderer::OnEnable() { worldList.clear(); }

void LimitTrailRenderer::LateUpdate() { Step(engine::Time::DeltaTime(), GetSceneObject()->GetTransform().Position()); }

void LimitTrailRenderer::Step(float deltaTime, const engine::Vector3& current) {
    for (auto& sample : worldList) sample.first += deltaTime;
    InsertPosition(current, 0.0f);
    // The oldest sample goes only once the next one is also too old, so the trail reaches back at least `time`.
    while (worldList.size() > 2 && worldList[1].first > time) worldList.erase(worldList.begin());

    localList.clear();
    // The cut-off sums squared distances from the current point, and compares with the squared length.
    float squaredSum = 0.0f;
    const float squaredLength = length * length;
    for (auto it = worldList.rbegin(); it != worldList.rend(); ++it) {
        if (squaredSum > squaredLength) break;
        localList.push_back(it->second);
        squaredSum += (it->second - current).SqrMagnitude();
    }

    const size_t n = localList.size();
    if (n >= 2) {
        float walked = 0.0f;
        for (size_t i = 0; i + 2 < n; ++i) walked += (localList[i + 1] - localList[i]).Magnitude();
        if (walked > length) {
            const float divisor = std::sqrt(squaredSum) - walked;
            // With a zero divisor the overshoot is undefined: the line then ends at the last counted point.
            const float f = divisor != 0.0f ? (length - walked) / divisor : 0.0f;
            localList[n - 1] = localList[n - 2] + (localList[n - 1] - localList[n - 2]) * f;
        }
    }

    for (const auto& line : lineRendererArray) {
        if (!line) continue;
        line->PositionCount(static_cast<int>(n));
        line->SetPositions(localList);
    }
}
