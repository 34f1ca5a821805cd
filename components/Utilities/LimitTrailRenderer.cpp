#include "components/Utilities/LimitTrailRenderer.h"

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

    // Walk the path from the newest sample back and end it exactly `length` along, however far apart the
    // samples are; a shorter trail is drawn whole.
    localList.clear();
    localList.push_back(worldList.back().second);
    float walked = 0.0f;
    for (auto it = worldList.rbegin() + 1; it != worldList.rend() && walked < length; ++it) {
        const engine::Vector3 from = localList.back();
        const float segment = (it->second - from).Magnitude();
        if (walked + segment > length) {
            localList.push_back(from + (it->second - from) * ((length - walked) / segment));
            break;
        }
        localList.push_back(it->second);
        walked += segment;
    }
    const size_t n = localList.size();

    for (const auto& line : lineRendererArray) {
        if (!line) continue;
        line->PositionCount(static_cast<int>(n));
        line->SetPositions(localList);
    }
}
