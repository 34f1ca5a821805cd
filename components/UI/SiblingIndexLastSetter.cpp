#include "components/UI/SiblingIndexLastSetter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SiblingIndexLastSetter, engine::Behaviour>(SiblingIndexLastSetter::kTypeName).Done();

}  // namespace

void SiblingIndexLastSetter::Start() {
    engine::Transform* t = GetTransform();
    engine::Transform* parent = t->Parent();
    // The index past the end lands on the last place.
    const int count = parent ? parent->ChildCount() : GetSceneObject()->GetScene()->RootCount();
    t->SetSiblingIndex(count);
}
