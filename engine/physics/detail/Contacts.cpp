/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks for pairs of colliders.
 * CollectPairs reduces a step's manifolds to one entry per pair, compares them with the pairs of
 * the step before and queues the events; Dispatch takes that queue and delivers each event to both
 * sides. Collect after each step and dispatch after that, since a new collection discards events
 * still queued. Callbacks may disable or destroy colliders, so pairs hold Ptr handles that are
 * read again between calls.
 */
#include "engine/physics/detail/Contacts.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Slots.h"

namespace engine::detail {
namespace {

// Contacts count while the surfaces are this close; triggers need a true overlap.
constexpr btScalar kContactDistance = 0.01f;
// Bullet's distance is negative when shapes penetrate. A gap of 0.005 therefore counts as touching
// for two solid colliders, but not when either is a trigger.
constexpr btScalar kTriggerDistance = 0.f;

bool Live(const Collider* c) {
    return c && c->Enabled() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy();
}

}  // namespace

uint64_t Contacts::PairKey(const Collider& a, const Collider& b) {
    auto ia = static_cast<uint32_t>(a.InstanceId());
    auto ib = static_cast<uint32_t>(b.InstanceId());
    // The smaller id takes the high half, so both orders give one key: ids 7 and 3 make (3 << 32)
    // | 7 either way.
    return (static_cast<uint64_t>(std::min(ia, ib)) << 32) | std::max(ia, ib);
}

void Contacts::CollectPairs(btCollisionDispatcher& dispatcher) {
    current_.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Entry* e0 = EntryOf(m->getBody0());
        const Entry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1) continue;
        bool trigger = e0->trigger || e1->trigger;
        btScalar limit = trigger ? kTriggerDistance : kContactDistance;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A manifold can hold points whose surfaces are still apart, so its existence alone
            // does not prove a touch.
            if (pt.getDistance() > limit) continue;
            ColliderSlot* c0 = Child(e0, pt.m_index0);
            ColliderSlot* c1 = Child(e1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) break;
            uint64_t key = PairKey(*c0->collider, *c1->collider);
            // Two colliders can meet in several manifolds. The first point near enough stands for
            // the pair, and later ones are dropped.
            if (current_.count(key)) break;
            // The collider with the lower id becomes a, so the roles do not swap when Bullet swaps
            // the bodies between steps.
            bool firstIsA = c0->collider->InstanceId() < c1->collider->InstanceId();
            Pair pair;
            pair.a = firstIsA ? c0->collider : c1->collider;
            pair.b = firstIsA ? c1->collider : c0->collider;
            pair.trigger = trigger;
            pair.point = Ev((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from the second body towards the first. It is flipped when
            // the first is not a, to keep the stored normal pointing towards a.
            Vector3 towards0 = Ev(pt.m_normalWorldOnB);
            pair.normal = firstIsA ? towards0 : -towards0;
            current_.emplace(key, std::move(pair));
            break;
        }
    }
    events_.clear();
    for (auto& [key, pair] : current_) {
        events_.push_back(Event{touching_.count(key) ? Phase::Stay : Phase::Enter, key, pair});
    }
    for (auto& [key, pair] : touching_) {
        // An exit reuses the pair from the earlier step, so its point and normal are the last ones
        // known while the colliders touched.
        if (current_.count(key)) continue;
        // A collider that was disabled, deactivated or destroyed leaves its pairs without an exit.
        if (Live(pair.a.Get()) && Live(pair.b.Get())) events_.push_back(Event{Phase::Exit, key, pair});
    }
    // Deterministic order: by the pair's instance ids.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    // The swap has to follow both loops, which still need the old pairs. It leaves those in
    // current_, to be cleared by the next collection.
    touching_.swap(current_);
}

void Contacts::Receivers(const Collider& c, std::vector<Ptr<Behaviour>>& out) {
    out.clear();
    SceneObject* o = c.GetSceneObject();
    if (!o) return;
    auto add = [&out](const SceneObject& from) {
        for (const auto& component : from.Components()) {
            if (Behaviour* b = component->AsBehaviour(); b && !b->IsDestroying()) out.emplace_back(b);
        }
    };
    add(*o);
    Rigidbody* rb = c.AttachedRigidbody();
    // The body's object is added only when it differs from the collider's own, otherwise its
    // behaviours would be called twice.
    if (rb && rb->GetSceneObject() != o) add(*rb->GetSceneObject());
}

// Callbacks go to every behaviour of the object, enabled or not, so that one may enable itself in response.
void Contacts::Deliver(const Event& ev, Collider& self, Collider& other, const Vector3& normalTowardsSelf) {
    std::vector<Ptr<Behaviour>> receivers;
    receivers.swap(receivers_);
    Receivers(self, receivers);
    // The destructor hands the list back on every way out, including the early return below. It
    // keeps whichever storage is larger, so nested deliveries do not shrink the buffer.
    struct GiveBack {
        std::vector<Ptr<Behaviour>>& from;
        std::vector<Ptr<Behaviour>>& to;
        ~GiveBack() {
            from.clear();
            if (from.capacity() > to.capacity()) from.swap(to);
        }
    } giveBack{receivers, receivers_};
    for (auto& ptr : receivers) {
        // Checked before each receiver, because the previous callback may have ended either
        // collider. That stops the whole delivery, while an inactive receiver below is only
        // skipped.
        if (!Live(ev.pair.a.Get()) || !Live(ev.pair.b.Get())) return;
        Behaviour* b = ptr.Get();
        if (!b || !b->GetSceneObject() || !b->GetSceneObject()->ActiveInHierarchy()) continue;
        if (ev.pair.trigger) {
            switch (ev.phase) {
                case Phase::Enter:
                    b->OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    b->OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    b->OnTriggerExit(other);
                    break;
            }
        } else {
            Contact contact;
            contact.collider = &other;
            contact.thisCollider = &self;
            contact.rigidbody = other.AttachedRigidbody();
            contact.point = ev.pair.point;
            contact.normal = normalTowardsSelf;
            switch (ev.phase) {
                case Phase::Enter:
                    b->OnContactEnter(contact);
                    break;
                case Phase::Stay:
                    b->OnContactStay(contact);
                    break;
                case Phase::Exit:
                    b->OnContactExit(contact);
                    break;
            }
        }
    }
}

void Contacts::Dispatch() {
    std::vector<Event> batch;
    // With the queue moved out, a callback that steps the world fills events_ without disturbing
    // the vector being walked.
    batch.swap(events_);
    for (const Event& ev : batch) {
        Collider* a = ev.pair.a.Get();
        Collider* b = ev.pair.b.Get();
        if (!Live(a) || !Live(b)) {
            // Forgetting the pair means that colliders which come back and still touch start again
            // with an enter, not a stay.
            touching_.erase(ev.key);
            continue;
        }
        Deliver(ev, *a, *b, ev.pair.normal);
        // The first delivery may have destroyed either collider, so the raw pointers are fetched
        // again before use.
        a = ev.pair.a.Get();
        b = ev.pair.b.Get();
        if (!Live(a) || !Live(b)) {
            touching_.erase(ev.key);
            continue;
        }
        // The other side gets the negated normal, so each receiver sees it pointing towards its
        // own collider.
        Deliver(ev, *b, *a, -ev.pair.normal);
        if (!Live(ev.pair.a.Get()) || !Live(ev.pair.b.Get())) touching_.erase(ev.key);
    }
    // The next step collects into the same storage, unless a callback stepped the world meanwhile.
    if (events_.empty()) {
        batch.clear();
        events_.swap(batch);
    }
}

}  // namespace engine::detail
