#pragma once

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "foundation/Utility/ObjectPool.h"

namespace MyLib::Utility {

/// The game's front for pooled effects: rents an instance, places it and returns it to the pool once its
/// particle or animation receiver reports the end.
class CommonEffectManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.CommonEffectManager")

public:
    engine::Ptr<ObjectPool> _pool;

protected:
    /// An instance without either receiver is never returned by this front. Null when there is no pool.
    engine::SceneObject* PlayCore(const engine::Template* effectTemplate, int key, const engine::Vector3& position,
                                  const engine::Vector3& angle = engine::Vector3(0, 0, 0), float scale = 1);
};

}  // namespace MyLib::Utility
