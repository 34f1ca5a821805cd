/*
 * Checks which contact and trigger callbacks a pair of colliders gets, how often, and in what
 * state the world is left when a callback changes it. A Recorder placed on an object turns each
 * callback into a line of text, and its hook lets a test disable or destroy the other side from
 * inside the callback. The tests position the shapes, call Step, which delivers the callbacks, and
 * then count lines. A Recorder therefore has to be added before the step whose events it should
 * see.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Contact.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

/// Writes every callback it gets as "<kind> <other object>".
class Recorder : public Behaviour {
public:
    // Entries stay in the order of arrival and are never cleared, so counts cover the whole test.
    std::vector<std::string> log;
    // Copies of enter, stay and exit contacts alike; the first element belongs to the first
    // contact callback received.
    std::vector<Contact> contacts;
    // Optional hook, run for both trigger and contact enters after the entry has been logged. When
    // empty, callbacks are only recorded.
    std::function<void(Collider&)> onEnter;

    void OnContactEnter(const Contact& c) override { Note("contact-enter", c); }
    void OnContactStay(const Contact& c) override { Note("contact-stay", c); }
    void OnContactExit(const Contact& c) override { Note("contact-exit", c); }
    void OnTriggerEnter(Collider& other) override {
        log.push_back("trigger-enter " + other.GetSceneObject()->Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { log.push_back("trigger-stay " + other.GetSceneObject()->Name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("trigger-exit " + other.GetSceneObject()->Name()); }

    int Count(const std::string& entry) const {
        int n = 0;
        // Compares the whole entry, so kind and name must both match exactly.
        for (auto& e : log) n += e == entry;
        return n;
    }

private:
    void Note(const char* kind, const Contact& c) {
        // Logged before the hook runs, because the hook may destroy the object whose name is read
        // here.
        log.push_back(std::string(kind) + " " + c.collider->GetSceneObject()->Name());
        contacts.push_back(c);
        // Wrapped in a string to compare the text; comparing two char pointers would compare
        // addresses.
        if (onEnter && std::string(kind) == "contact-enter") onEnter(*c.collider);
    }
};

using EventTest = PhysicsTest;

TEST_F(EventTest, CapsulesMovedIntoEachOtherGetOneContactEnterEachThenStay) {
    CapsuleCollider* a = Unit({0, 0, 0}, false, "A");
    CapsuleCollider* b = Unit({2, 0, 0}, false, "B");
    auto* ra = a->GetSceneObject()->AddComponent<Recorder>();
    auto* rb = b->GetSceneObject()->AddComponent<Recorder>();
    // The centres are 2 apart and the two radii add up to 0.6, so this step must stay silent.
    Step();
    EXPECT_TRUE(ra->log.empty());

    // Walk them into each other the way units walk: a move each step, velocity cleared.
    for (int i = 0; i < 6; ++i) {
        a->AttachedRigidbody()->MovePosition({0.5f, 0, 0});
        // Leaves the centres 0.5 apart, an overlap of 0.1. Repeating the move puts the overlap
        // back after each push, so the touch lasts and the later passes are stays, not new enters.
        b->AttachedRigidbody()->MovePosition({1.0f, 0, 0});
        Step();
    }
    EXPECT_EQ(ra->Count("contact-enter B"), 1);
    EXPECT_EQ(rb->Count("contact-enter A"), 1);
    EXPECT_GE(ra->Count("contact-stay B"), 1) << "a later step with the same touch is a stay";
    ASSERT_FALSE(ra->contacts.empty());
    // Each side gets the contact from its own point of view: thisCollider is the receiver's. A
    // stands on the left, so its normal points to -x and B's to +x.
    const Contact& first = ra->contacts.front();
    EXPECT_EQ(first.thisCollider, a);
    EXPECT_EQ(first.collider, b);
    EXPECT_EQ(first.rigidbody, b->AttachedRigidbody());
    EXPECT_LT(first.normal.x, -0.9f) << "the normal points from the other towards this one";
    EXPECT_GT(rb->contacts.front().normal.x, 0.9f);
    // The solver pushes them apart from the 0.5 they were put at, towards two radii.
    float gap = b->GetTransform()->Position().x - a->GetTransform()->Position().x;
    // The lower bound proves that the solver pushed at all, the upper one that it did not throw
    // them far past 0.6.
    EXPECT_GT(gap, 0.505f);
    EXPECT_LT(gap, 0.7f);

    // Apart again: one exit each.
    a->AttachedRigidbody()->MovePosition({-3, 0, 0});
    Step();
    EXPECT_EQ(ra->Count("contact-exit B"), 1);
    EXPECT_EQ(rb->Count("contact-exit A"), 1);
    // Further steps while apart must not repeat the exit.
    Step(3);
    EXPECT_EQ(ra->Count("contact-exit B"), 1);
}

TEST_F(EventTest, KinematicOrStaticPairsMakeNoContacts) {
    CapsuleCollider* a = Unit({0, 0, 0}, true, "A");
    CapsuleCollider* b = Unit({0.4f, 0, 0}, true, "B");
    // The shapes overlap on purpose: kinematic with kinematic, kinematic with static, and static
    // with static. None of these pairs has a body that a contact could push.
    Box({-0.4f, 0, 0}, {0.5f, 2, 2});
    Box({-0.5f, 0, 0}, {0.5f, 2, 2});
    auto* ra = a->GetSceneObject()->AddComponent<Recorder>();
    b->GetSceneObject()->AddComponent<Recorder>();
    Step(3);
    EXPECT_TRUE(ra->log.empty());
    // Stricter than an empty log: such pairs are already dropped in the broadphase and never reach
    // the exact tests.
    EXPECT_EQ(World().BroadphasePairCount(), 0) << "nothing here needs a pair";
}

TEST_F(EventTest, CapsuleEnteringTriggerBoxGetsOneTriggerEnter) {
    BoxCollider* zone = Box({3, 0, 0}, {1, 2, 1}, 0, "Goal");
    zone->IsTrigger(true);
    auto* zoneLog = zone->GetSceneObject()->AddComponent<Recorder>();
    // Kinematic against a static zone: such a pair makes no contacts, but it does raise trigger
    // events.
    CapsuleCollider* unit = Unit({0, 0, 0}, true, "Boss");
    auto* unitLog = unit->GetSceneObject()->AddComponent<Recorder>();

    for (int i = 1; i <= 10; ++i) {
        // The zone begins at x = 2.5 and the capsule reaches 0.3 ahead. At 2.1 it is still
        // outside, at 2.4 it enters, and at 2.7 and 3.0 it stays.
        unit->AttachedRigidbody()->MovePosition({0.3f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(unitLog->Count("trigger-enter Goal"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-enter Boss"), 1);
    EXPECT_GE(unitLog->Count("trigger-stay Goal"), 1);
    EXPECT_EQ(unitLog->Count("contact-enter Goal"), 0) << "triggers give no contacts";
    EXPECT_NEAR(unit->GetTransform()->Position().x, 3.f, 1e-5f) << "a trigger does not stop the body";

    // One jump from the middle of the zone to far outside gives the exit in a single step.
    unit->AttachedRigidbody()->MovePosition({8, 0, 0});
    Step();
    EXPECT_EQ(unitLog->Count("trigger-exit Goal"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-exit Boss"), 1);
}

TEST_F(EventTest, DisablingInCallbackEndsThePairSafely) {
    BoxCollider* item = Box({0, 0, 0}, {1, 1, 1}, 0, "Item");
    item->IsTrigger(true);
    CapsuleCollider* unit = Unit({0, 0, 0}, false, "Unit");
    auto* unitLog = unit->GetSceneObject()->AddComponent<Recorder>();
    auto* itemLog = item->GetSceneObject()->AddComponent<Recorder>();
    // The unit picks the item up: the item's collider goes off inside the unit's callback.
    unitLog->onEnter = [&](Collider& other) { other.Enabled(false); };

    Step();
    EXPECT_EQ(unitLog->Count("trigger-enter Item"), 1);
    // Which side is called first depends on the instance ids. Only when the unit comes first is
    // the item already off at its own turn; in the other order it may have logged its enter, hence
    // the limit of one entry below.
    if (item->InstanceId() > unit->InstanceId()) {
        EXPECT_EQ(itemLog->Count("trigger-enter Unit"), 0) << "the item was gone before its turn";
    }
    Step(3);
    // The single entry is the enter. Switching the collider off drops the pair without a closing
    // event.
    EXPECT_EQ(unitLog->log.size(), 1u) << "no stay and no exit once the collider is off";
    EXPECT_TRUE(itemLog->log.size() <= 1u);

    // On again while still overlapping: a fresh enter.
    unitLog->onEnter = nullptr;
    item->Enabled(true);
    Step();
    // Two in total: the log still holds the enter from before the collider was switched off.
    EXPECT_EQ(unitLog->Count("trigger-enter Item"), 2);
}

TEST_F(EventTest, DestroyingOrDeactivatingInCallbackIsSafe) {
    CapsuleCollider* a = Unit({0, 0, 0}, false, "A");
    CapsuleCollider* b = Unit({0.4f, 0, 0}, false, "B");
    // A overlaps both neighbours at a distance of 0.4, while B and C are 0.8 apart and do not
    // touch, so A's step has two enters to deliver.
    CapsuleCollider* c = Unit({-0.4f, 0, 0}, false, "C");
    auto* ra = a->GetSceneObject()->AddComponent<Recorder>();
    // A tracking pointer that tests false once the object is destroyed, which the raw pointer b
    // could not tell.
    Ptr<SceneObject> bObject(b->GetSceneObject());
    ra->onEnter = [&](Collider& other) {
        if (other.GetSceneObject()->Name() == "B") DestroyImmediate(other.GetSceneObject());
        if (other.GetSceneObject() && other.GetSceneObject()->Name() == "C") other.GetSceneObject()->SetActive(false);
    };
    Step();
    EXPECT_FALSE(bObject);
    EXPECT_FALSE(c->GetSceneObject()->ActiveSelf());
    // Later steps would bring out a pair that was kept by mistake, as a stay or an exit for an
    // object that is gone or inactive.
    Step(2);
    EXPECT_EQ(ra->Count("contact-exit B"), 0);
    EXPECT_EQ(ra->Count("contact-exit C"), 0);
    EXPECT_EQ(ra->Count("contact-stay C"), 0);
}

TEST_F(EventTest, ChildColliderCallsTheBodyObjectToo) {
    SceneObject* unit = SceneObject::Create("Unit");
    auto* body = unit->AddComponent<Rigidbody>();
    body->IsKinematic(true);
    auto* bodyLog = unit->AddComponent<Recorder>();
    SceneObject* sensor = SceneObject::Create("Sensor");
    sensor->GetTransform().SetParent(&unit->GetTransform());
    // The only collider under the body. The parent has none, so an entry in its log can only come
    // from this child.
    sensor->AddComponent<SphereCollider>()->Radius(0.5f);
    auto* sensorLog = sensor->AddComponent<Recorder>();
    BoxCollider* zone = Box({0, 0, 0}, {1, 1, 1}, 0, "Zone");
    zone->IsTrigger(true);
    Step();
    // One touch is reported to two objects: the one that carries the collider and the one that
    // carries its body.
    EXPECT_EQ(bodyLog->Count("trigger-enter Zone"), 1);
    EXPECT_EQ(sensorLog->Count("trigger-enter Zone"), 1);
}

TEST_F(EventTest, IgnoredLayerPairsNeitherTouchNorPush) {
    Layers::SetName(10, "Unit");
    CapsuleCollider* a = Unit({0, 0, 0}, false, "A");
    CapsuleCollider* b = Unit({0.4f, 0, 0}, false, "B");
    a->GetSceneObject()->Layer(10);
    b->GetSceneObject()->Layer(10);
    // Set before the first step, so the overlapping pair is ignored from the start. The same layer
    // is given twice because both capsules are on it.
    Physics::IgnoreLayerCollision(10, 10);
    auto* ra = a->GetSceneObject()->AddComponent<Recorder>();
    Step(3);
    EXPECT_TRUE(ra->log.empty());
    // Still overlapping by 0.2 after three steps, so the pair was not pushed apart either.
    EXPECT_NEAR(b->GetTransform()->Position().x, 0.4f, 1e-5f);

    Physics::IgnoreLayerCollision(10, 10, false);
    Step();
    // Nothing has moved: lifting the rule is enough for the existing overlap to count as a new
    // touch at the next step.
    EXPECT_EQ(ra->Count("contact-enter B"), 1);
}

}  // namespace
