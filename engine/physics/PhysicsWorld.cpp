/*
 * Keeps one slot per registered collider and rigid body and runs them through Bullet whenever the
 * simulate hook fires. Add only registers a slot and raises dirty_, leaving the rest to the next
 * sync, while Remove also detaches the object at once. Simulate syncs, hands pending poses and
 * velocities to Bullet, steps, writes the poses back to the transforms and gathers the touching
 * pairs, which DispatchCallbacks reports from a later hook. Objects and slots point at each other,
 * so whoever frees a slot must also clear the object's pointers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using detail::BodySlot;
using detail::Bt;
using detail::ColliderSlot;
using detail::Entry;
using detail::Eq;
using detail::Ev;
using detail::Placement;

namespace {

// Mesh is the fallback: a new collider type is handled as a mesh until it gets its own test here.
detail::WorldShape::Kind KindOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return detail::WorldShape::Kind::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return detail::WorldShape::Kind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return detail::WorldShape::Kind::Capsule;
    return detail::WorldShape::Kind::Mesh;
}

/// Drops the slot at index by moving the last slot into its place.
template <class Slot>
void SwapRemove(std::vector<std::unique_ptr<Slot>>& list, size_t index) {
    // Removing index 1 of 4 puts slot 3 at index 1 and renumbers it, so order is not kept. The
    // removed slot is destroyed here, so callers must not use it afterwards.
    std::swap(list[index], list.back());
    list[index]->index = index;
    list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>()), engine_(&engine) {
    // Both hooks capture this, so their ids are kept for the destructor to remove them.
    simulateHook_ = engine_->AddHook(frame::kPhysicsSimulate, [this] { Simulate(Time::FixedDeltaTime()); });
    callbacksHook_ = engine_->AddHook(frame::kPhysicsCallbacks, [this] { DispatchCallbacks(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemoveHook(simulateHook_);
    engine_->RemoveHook(callbacksHook_);
    // Colliders and bodies may outlive the world; without this they would keep pointers to freed
    // slots.
    for (auto& c : impl_->colliders) {
        c->collider->world_ = nullptr;
        c->collider->slot_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rb->world_ = nullptr;
        b->rb->slot_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    // An object already in a world, this one or another, is left as it is.
    if (collider.world_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->kind = KindOf(collider);
    slot->index = impl_->colliders.size();
    collider.world_ = this;
    collider.slot_ = slot.get();
    impl_->colliders.push_back(std::move(slot));
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderSlot* s = collider.slot_;
    if (!s || collider.world_ != this) return;
    impl_->Detach(*s);
    // The slot is about to go, so its layer's counter must grow now for ChangeStamp to show the
    // loss.
    if (s->live) ++impl_->layerChanges[s->layer];
    SwapRemove(impl_->colliders, s->index);
    collider.world_ = nullptr;
    collider.slot_ = nullptr;
    dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &body;
    slot->index = impl_->bodies.size();
    body.world_ = this;
    body.slot_ = slot.get();
    impl_->bodies.push_back(std::move(slot));
    ++impl_->bodyTopology;
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodySlot* b = body.slot_;
    if (!b || body.world_ != this) return;
    impl_->RemoveFromWorld(b->entry);
    for (ColliderSlot* m : b->members) {
        m->inBody = nullptr;
        m->placement = Placement::None;
    }
    // Walks all colliders rather than just the members, so that no slot keeps a remembered pointer
    // to the removed body.
    for (auto& c : impl_->colliders) {
        if (c->body == &body) c->body = nullptr;
    }
    SwapRemove(impl_->bodies, b->index);
    body.world_ = nullptr;
    body.slot_ = nullptr;
    // The set of bodies changed, so attached bodies remembered by the slots have to be looked up
    // again.
    ++impl_->bodyTopology;
    dirty_ = true;
}

Rigidbody* PhysicsWorld::AttachedBody(const detail::ColliderSlot& slot) const { return impl_->AttachedBody(slot); }

void PhysicsWorld::SyncTransforms() {
    impl_->FullSync();
    dirty_ = false;
}

void PhysicsWorld::Simulate(float step) {
    Impl& m = *impl_;
    bool matrixChanged = false;
    // Has no early exit: every row must be copied, or the next step would see the same change
    // again.
    for (int i = 0; i < Layers::kCount; ++i) {
        uint32_t row = Layers::CollisionMask(i);
        if (row != m.syncedMatrix[i]) matrixChanged = true;
        m.syncedMatrix[i] = row;
    }
    SyncTransforms();
    if (matrixChanged) {
        // Pairs are filtered when made: re-adding every object makes them again under the new matrix.
        for (auto& b : m.bodies) {
            if (b->entry.inWorld) {
                m.RemoveFromWorld(b->entry);
                m.AddToWorld(b->entry);
            }
        }
        for (auto& c : m.colliders) {
            // Colliders that are part of a body have no object of their own and were re-added with
            // it above.
            if (c->own && c->own->inWorld) {
                m.RemoveFromWorld(*c->own);
                m.AddToWorld(*c->own);
            }
        }
    }
    // A zero, negative or NaN step still syncs and refilters pairs, but moves nothing.
    if (!(step > 0)) return;

    for (auto& b : m.bodies) {
        Rigidbody& rb = *b->rb;
        b->moving = false;
        if (!b->entry.inWorld) continue;
        auto* body = static_cast<btRigidBody*>(b->entry.object.get());
        btTransform now = body->getWorldTransform();
        if (rb.pendingPosition_ || rb.pendingRotation_) {
            // Bullet's pose is the transform's pose times offset. Pending values are meant for the
            // transform, so the offset is taken off first and put back after. With offset (0,1,0)
            // and no rotation, a pending position of (5,0,0) puts the body at (5,1,0).
            btTransform target = now * b->offset.inverse();
            if (rb.pendingPosition_) target.setOrigin(Bt(*rb.pendingPosition_));
            if (rb.pendingRotation_) target.setRotation(Bt(rb.pendingRotation_->Normalized()));
            target = target * b->offset;
            rb.pendingPosition_.reset();
            rb.pendingRotation_.reset();
            b->moving = true;
            b->target = target;
            if (b->kinematic) {
                // Travels there during the step, so the solver sees its speed and pushes what is in the way.
                body->setLinearVelocity((target.getOrigin() - now.getOrigin()) / step);
            }
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
        } else if (b->kinematic) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (rb.velocityDirty_ && !b->kinematic) {
            // The factors only scale impulses; a velocity set from outside must respect frozen axes too.
            body->setLinearVelocity(Bt(rb.velocity_) * body->getLinearFactor());
            body->setAngularVelocity(Bt(rb.angularVelocity_) * body->getAngularFactor());
        }
        // Cleared for kinematic bodies too, so a velocity set on one is dropped rather than saved
        // for later.
        rb.velocityDirty_ = false;
    }

    // With zero substeps allowed, Bullet advances by exactly step, without splitting or
    // interpolating it.
    m.world.stepSimulation(step, 0, step);

    for (auto& b : m.bodies) {
        if (!b->entry.inWorld) continue;
        Rigidbody& rb = *b->rb;
        auto* body = static_cast<btRigidBody*>(b->entry.object.get());
        // A kinematic body without a pending move is not written back, which leaves its transform
        // to whoever drives it.
        if (!b->kinematic || b->moving) {
            btTransform pose = body->getWorldTransform() * b->offset.inverse();
            rb.GetTransform()->SetPositionAndRotation(Ev(pose.getOrigin()), Eq(pose.getRotation()));
            b->chainStamp = detail::ChainStamp(*rb.GetTransform());
        }
        rb.velocity_ = Ev(body->getLinearVelocity());
        rb.angularVelocity_ = Ev(body->getAngularVelocity());
    }
    m.contacts.CollectPairs(m.dispatcher);
}

void PhysicsWorld::DispatchCallbacks() {
    Engine::WalkGuard guard(*engine_);
    impl_->contacts.Dispatch();
}

int PhysicsWorld::TouchingManifolds() const {
    int n = 0;
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i) {
        n += impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }
    return n;
}

int PhysicsWorld::BroadphasePairCount() const {
    return impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

uint64_t PhysicsWorld::ChangeStamp(uint32_t mask) {
    // Syncs first, so that moves made since the last sync are already counted.
    impl_->SyncIfNeeded(dirty_);
    uint64_t sum = 0;
    for (int i = 0; i < Layers::kCount; ++i) {
        // The counters only grow, so an equal sum means that none of them changed. Stamps compare
        // only under the same mask: with counters 4 and 7 on layers 0 and 2, mask 5 gives 11 and
        // mask 1 gives 4.
        if ((mask >> static_cast<unsigned>(i)) & 1u) sum += impl_->layerChanges[i];
    }
    return sum;
}

}  // namespace engine
