#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Behaviour;
class Collider;
}  // namespace engine

namespace engine::detail {

/// The pairs of colliders touching after each step, and the enter / stay / exit callbacks they call.
class Contacts {
public:
    /// Reads the touching pairs of the step that just ran and works out the callbacks they call.
    void CollectPairs(btCollisionDispatcher& dispatcher);
    /// Calls the callbacks of the last step.
    void Dispatch();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ptr<Collider> a, b;
        bool trigger = false;
        Vector3 point;
        Vector3 normal;  // towards a
    };
    struct Event {
        Phase phase;
        uint64_t key;
        Pair pair;
    };

    static uint64_t PairKey(const Collider& a, const Collider& b);
    /// The behaviours a collider's callbacks go to: its object's, then its attached body's object's.
    static void Receivers(const Collider& c, std::vector<Ptr<Behaviour>>& out);
    void Deliver(const Event& ev, Collider& self, Collider& other, const Vector3& normalTowardsSelf);

    std::unordered_map<uint64_t, Pair> touching_;
    std::unordered_map<uint64_t, Pair> current_;
    std::vector<Event> events_;
    /// Reused by every delivery (a callback that delivers again, by stepping the world, takes a new one).
    std::vector<Ptr<Behaviour>> receivers_;
};

}  // namespace engine::detail
