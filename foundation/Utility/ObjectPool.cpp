/*
 * Lends out scene objects by integer key and takes them back for reuse instead of destroying them.
 * Each key has a list of rented objects and a list of pooled ones; Rental moves an object from the
 * second to the first and copies a template when the second is empty, while Return and Clear move
 * objects back. Activating, deactivating or copying an object can run callbacks that call the pool
 * again, so the lists are updated before such calls or looked up again after them.
 */
#include "foundation/Utility/ObjectPool.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace MyLib::Utility {

namespace {

const bool kRegistered = engine::TypeBuilder<ObjectPool, engine::Behaviour>("MyLib.Utility.ObjectPool")
                             .Field("_baseObject", &ObjectPool::_baseObject)
                             .Done();

/// False once the object is gone or on its way out with itself or an ancestor: the flush at the end of the
/// frame would take it from whoever rented it.
bool Usable(const engine::Ptr<engine::SceneObject>& p) {
    // An empty pointer skips the loop and fails the final test.
    for (const engine::SceneObject* o = p.Get(); o; o = o->Parent()) {
        if (o->IsDestroying()) return false;
    }
    return static_cast<bool>(p);
}

int CountAlive(const std::vector<engine::Ptr<engine::SceneObject>>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& p) { return static_cast<bool>(p); }));
}

std::out_of_range MissingKey(const char* operation, int key) {
    return std::out_of_range(std::string("ObjectPool.") + operation + ": the key " + std::to_string(key) +
                             " is not present");
}

}  // namespace

engine::SceneObject* ObjectPool::Rental(int key, engine::Transform* parent) {
    return Rental(_baseObject.Get(), key, parent);
}

engine::SceneObject* ObjectPool::Rental(const engine::Template* baseObj, int key, engine::Transform* parent) {
    return RentalCore(
        baseObj != nullptr, [baseObj](engine::Transform* under) { return engine::Instantiate(baseObj, under); }, key,
        parent);
}

// A scene object that is being destroyed counts as no template, though objects already pooled
// under the key can still be rented.
engine::SceneObject* ObjectPool::Rental(const engine::SceneObject* baseObj, int key, engine::Transform* parent) {
    return RentalCore(
        baseObj != nullptr && !baseObj->IsDestroying(),
        [baseObj](engine::Transform* under) { return engine::Instantiate(baseObj, under); }, key, parent);
}

engine::SceneObject* ObjectPool::RentalCore(bool hasTemplate, const MakeCopy& makeCopy, int key,
                                            engine::Transform* parent) {
    if (auto found = _poolObjects.find(key); found != _poolObjects.end()) {
        // Pooled objects may have been destroyed from outside, so unusable ones are dropped before
        // the list is judged empty.
        std::erase_if(found->second, [](const auto& p) { return !Usable(p); });
    }
    const auto pooled = _poolObjects.find(key);
    // Thrown before the indexing below creates any entry, so a rental refused here does not make
    // the key known.
    if ((pooled == _poolObjects.end() || pooled->second.empty()) && !hasTemplate) {
        throw std::invalid_argument("ObjectPool.Rental: no template to copy for the key " + std::to_string(key));
    }

    // Creates the entry that marks the key as known; Return, Clear, Destroy and GetCount all look
    // for it.
    _rentalObjects[key];
    if (_poolObjects[key].empty()) {
        engine::SceneObject* copy = makeCopy(parent ? parent : GetTransform());
        if (!copy) {
            throw std::runtime_error("ObjectPool.Rental: the template could not be copied for the key " +
                                     std::to_string(key));
        }
        // Looked up again: the copy's wake-up may have used the pool.
        _rentalObjects[key];
        // The new copy passes through the pool list, so new and reused objects leave by the same
        // path below.
        _poolObjects[key].emplace_back(copy);
    }
    List& rented = _rentalObjects[key];
    List& pool = _poolObjects[key];
    // Takes from the front while returns are added at the back, so the object that has waited
    // longest is reused first.
    engine::Ptr<engine::SceneObject> obj = pool.front();
    pool.erase(pool.begin());
    // Listed as rented before activation, so a callback that returns the object at once finds it
    // there.
    rented.push_back(obj);
    obj->SetActive(true);
    return obj.Get();
}

// Takes back an object rented under the same key. One already pooled there only logs a warning,
// which keeps it from being listed twice and lent to two renters; an object in neither list, or an
// unknown key, leads to its destruction.
void ObjectPool::Return(engine::SceneObject* obj, int key) {
    if (!obj) return;
    if (auto rentedList = _rentalObjects.find(key); rentedList != _rentalObjects.end()) {
        List& rented = rentedList->second;
        if (auto it = std::find(rented.begin(), rented.end(), obj); it != rented.end()) {
            rented.erase(it);
            // Both lists are settled before deactivation, so a callback that rents again sees the
            // object as available.
            _poolObjects[key].emplace_back(obj);
            obj->SetActive(false);
            return;
        }
        const List& pool = _poolObjects[key];
        if (std::find(pool.begin(), pool.end(), obj) != pool.end()) {
            engine::Log::Warning("ObjectPool.Return: '" + obj->Name() + "' is already back in the pool of the key " +
                                 std::to_string(key));
            return;
        }
    }
    engine::Destroy(obj);
}

// Returns all rented objects of a key to its pool; an unknown key is ignored, unlike in Destroy.
void ObjectPool::Clear(int key) {
    auto rentedList = _rentalObjects.find(key);
    if (rentedList == _rentalObjects.end()) return;
    // Taken out first: deactivation runs the instances' callbacks, which may rent or return.
    List rented = std::exchange(rentedList->second, {});
    List& pool = _poolObjects[key];
    for (auto& obj : rented) {
        // Objects destroyed while rented are dropped here and do not enter the pool.
        if (!obj) continue;
        pool.push_back(obj);
        obj->SetActive(false);
    }
}

// Destroys the rented and pooled objects of a key and forgets the key, so a second call for it
// throws.
void ObjectPool::Destroy(int key) {
    auto rentedList = _rentalObjects.find(key);
    if (rentedList == _rentalObjects.end()) throw MissingKey("Destroy", key);
    // Both lists are moved out and their entries erased before anything is destroyed, so the loops
    // run over local lists that later pool calls cannot change.
    List rented = std::move(rentedList->second);
    _rentalObjects.erase(rentedList);
    List pooled;
    if (auto pool = _poolObjects.find(key); pool != _poolObjects.end()) {
        pooled = std::move(pool->second);
        _poolObjects.erase(pool);
    }
    for (auto& obj : rented) engine::Destroy(obj);
    for (auto& obj : pooled) engine::Destroy(obj);
}

void ObjectPool::DestroyAll() {
    // Both maps are emptied first for the same reason, and all keys become unknown.
    auto rented = std::exchange(_rentalObjects, {});
    auto pooled = std::exchange(_poolObjects, {});
    for (auto& [key, list] : rented) {
        for (auto& obj : list) engine::Destroy(obj);
    }
    for (auto& [key, list] : pooled) {
        for (auto& obj : list) engine::Destroy(obj);
    }
}

// Adds live rented and pooled objects, so 2 rented and 3 pooled give 5; pointers whose object is
// gone are not counted.
int ObjectPool::GetCount(int key) const {
    auto rented = _rentalObjects.find(key);
    if (rented == _rentalObjects.end()) throw MissingKey("GetCount", key);
    auto pooled = _poolObjects.find(key);
    return CountAlive(rented->second) + (pooled == _poolObjects.end() ? 0 : CountAlive(pooled->second));
}

int ObjectPool::GetAllCount() const {
    int count = 0;
    // Going through the rented map is enough, because the methods here create a pool list only for
    // a key that already has a rented list, even if that one is empty.
    for (const auto& [key, list] : _rentalObjects) count += GetCount(key);
    return count;
}

}  // namespace MyLib::Utility
