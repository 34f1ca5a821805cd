#pragma once

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <map>
#include <vector>

namespace MyLib::Utility {

/// Keeps instances of object templates for reuse, grouped by a key of the caller's choice. A rental hands out
/// the instance returned longest ago (or a new copy), active; a return deactivates it and pools it again. A key
/// is present in both maps or in neither.
///
/// Instances destroyed behind the pool's back (with a parent, by a scene change) are never handed out again:
/// they are dropped from the lists and do not count.
class ObjectPool : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.ObjectPool")

public:
    /// Rents under key from the default template.
    engine::SceneObject* Rental(int key = -1, engine::Transform* parent = nullptr);
    /// A new copy is made from baseObj under parent (the pool's own transform when parent is null) only when
    /// the key has no pooled instance; a reused instance keeps the parent, pose and state it was returned with.
    /// Throws std::invalid_argument when a copy is needed and there is no template.
    engine::SceneObject* Rental(const engine::Template* baseObj, int key = -1, engine::Transform* parent = nullptr);
    /// The same, copying a live object.
    engine::SceneObject* Rental(const engine::SceneObject* baseObj, int key = -1, engine::Transform* parent = nullptr);

    /// Pools obj again when it is rented under key; destroys it (deferred) when it is not. An object that is
    /// already back in this key's pool stays there untouched.
    void Return(engine::SceneObject* obj, int key = -1);
    /// Deactivates and pools every rented instance of the key; an absent key is ignored.
    void Clear(int key = -1);
    /// Destroys every instance of the key and forgets the key; throws std::out_of_range for an absent key.
    void Destroy(int key = -1);
    void DestroyAll();

    /// Rented plus pooled instances of the key that still exist; throws std::out_of_range for an absent key.
    int GetCount(int key) const;
    int GetAllCount() const;

    /// The default template of Rental(key, parent), set in content.
    engine::Ptr<engine::Template> _baseObject;

private:
    using List = std::vector<engine::Ptr<engine::SceneObject>>;
    using MakeCopy = std::function<engine::SceneObject*(engine::Transform*)>;

    engine::SceneObject* RentalCore(bool hasTemplate, const MakeCopy& makeCopy, int key, engine::Transform* parent);

    std::map<int, List> _rentalObjects;
    std::map<int, List> _poolObjects;
};

}  // namespace MyLib::Utility
