/*
 * Checks when behaviours receive their callbacks as frames run and as objects are activated,
 * disabled and destroyed. Recorder components append "tag:callback" to the shared list g_calls,
 * and the tests compare that list with the expected order. A test usually builds a small
 * hierarchy, runs a first frame to get waking and starting out of the way, clears the list and
 * then looks at the one frame or call it is about. Hooks on a recorder let a test change the scene
 * from within a callback. Further tests cover time steps, handles to destroyed objects, and object
 * and component queries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Global, so entries from different recorders fall into one sequence and stay readable after the
// recorders have been destroyed.
std::vector<std::string> g_calls;

// Turns each overridden callback into one entry in g_calls. The tag tells recorders apart, and is
// a constructor argument so that it is set before Wake, which can run during AddComponent.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Called for every callback, not for a chosen one, so hooks compare the text they are given
    // before acting.
    std::function<void(Recorder&, const std::string&)> hook;
    // The entry is written before the hook runs. Callbacks that the hook sets off therefore appear
    // after the one that caused them, as in "A:Update", "B:OnDisable".
    void Note(const std::string& what) {
        g_calls.push_back(tag + ":" + what);
        if (hook) hook(*this, what);
    }
    void Wake() override { Note("Wake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void PhysicsStep() override { Note("PhysicsStep"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

Recorder* AddRecorder(SceneObject* o, const std::string& tag) { return o->AddComponent<Recorder>(tag); }

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each fixture, so it has to be emptied here or a test would see entries
    // left by the one before.
    void SetUp() override { g_calls.clear(); }
    engine::testing::TestEngine test{0.02f};
};

TEST_F(LifecycleTest, OneFrameRunsPhasesInOrder) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    // Added while built inactive, so that wake happens top-down on activation.
    root->SetActive(false);
    AddRecorder(root, "R");
    AddRecorder(child, "C");
    EXPECT_TRUE(g_calls.empty());
    // Activation is immediate, with no frame needed. The parent completes Wake and OnEnable before
    // the child gets either, so a child can count on a parent that is already awake.
    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R:Wake", "R:OnEnable", "C:Wake", "C:OnEnable"}));
    g_calls.clear();
    // Each phase finishes for the whole hierarchy before the next begins: both Start calls come
    // before the first PhysicsStep.
    test.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R:Start", "C:Start", "R:PhysicsStep", "C:PhysicsStep", "R:Update",
                                                 "C:Update", "R:LateUpdate", "C:LateUpdate"}));
}

TEST_F(LifecycleTest, PhysicsStepsCatchUpWithScaledTime) {
    auto* o = SceneObject::Create("A");
    AddRecorder(o, "A");
    test.RunFrames(1, 0.05f);  // two steps of 0.02, 0.01 carried over
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:PhysicsStep"), 2);
    g_calls.clear();
    test.RunFrames(1, 0.03f);  // 0.01 + 0.03 = two more
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:PhysicsStep"), 2);
    g_calls.clear();
    // With time stopped no physics time builds up, so five frames give no steps, yet Update still
    // runs once per frame.
    Time::TimeScale(0);
    test.RunFrames(5, 0.02f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:PhysicsStep"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:Update"), 5);
}

TEST_F(LifecycleTest, DeltaInsidePhysicsStepIsTheStep) {
    // The fields start at -1, so a callback that was never called fails the test instead of
    // passing with a leftover zero.
    struct Probe : Behaviour {
        float physicsDelta = -1, updateDelta = -1;
        void PhysicsStep() override { physicsDelta = Time::DeltaTime(); }
        void Update() override { updateDelta = Time::DeltaTime(); }
    };
    auto* p = SceneObject::Create("P")->AddComponent<Probe>();
    // A frame of 0.1 differs clearly from the step of 0.02, so the two callbacks show which delta
    // they see. Time::DeltaTime has to switch to the step during physics and back again before
    // Update.
    test.RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(p->physicsDelta, 0.02f);
    EXPECT_FLOAT_EQ(p->updateDelta, 0.1f);
}

TEST_F(LifecycleTest, DeltaIsCappedAtMaximum) {
    // No time limit is set here, so the 2 s frame is cut to the default maximum of a third of a
    // second. The cap shows even in the unscaled delta.
    test.RunFrames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f / 3.f);
}

TEST_F(LifecycleTest, OneFrameRunsAtMostAMaximumFrameTimeOfPhysicsSteps) {
    auto* o = SceneObject::Create("A");
    AddRecorder(o, "A");
    auto steps = [] { return std::count(g_calls.begin(), g_calls.end(), "A:PhysicsStep"); };
    // A slow frame at a large time scale: 100 s of scaled time, but only 0.1 s of steps (5 of 0.02).
    Time::MaximumDeltaTime(0.1f);
    Time::TimeScale(1000);
    test.RunFrames(1, 0.1f);
    EXPECT_EQ(steps(), 5);
    // The dropped time is not owed: the next frames run their own share.
    Time::TimeScale(1);
    g_calls.clear();
    // 0.04 holds two steps of 0.02. Had the dropped scaled time been carried over, this frame
    // would run up to its limit of five.
    test.RunFrames(1, 0.04f);
    EXPECT_EQ(steps(), 2);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotStartUntilEnabled) {
    auto* o = SceneObject::Create("A");
    o->SetActive(false);
    auto* r = AddRecorder(o, "A");
    // Disabled while the object is still inactive, so activation finds the behaviour already off.
    // Wake depends on the object becoming active, whereas OnEnable and Start also need the
    // behaviour enabled.
    r->Enabled(false);
    o->SetActive(true);
    test.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Wake"}));
    g_calls.clear();
    r->Enabled(true);
    test.RunFrame();
    EXPECT_EQ(g_calls[0], "A:OnEnable");
    EXPECT_EQ(g_calls[1], "A:Start");
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeInHierarchyOrder) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    AddRecorder(root, "R");
    AddRecorder(child, "C");
    test.RunFrame();
    g_calls.clear();
    // The callbacks run inside SetActive, parent first. The child keeps its own active flag and is
    // off solely through its parent, which is why reactivating the root brings it back.
    root->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R:OnDisable", "C:OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    g_calls.clear();
    test.RunFrame();
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
    // Wake is absent: it belongs to the first activation, while OnEnable comes again with each
    // return.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R:OnEnable", "C:OnEnable"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectUntilEndOfFrame) {
    auto* o = SceneObject::Create("A");
    auto* r = AddRecorder(o, "A");
    Ptr<SceneObject> handle(o);
    Ptr<Recorder> rh(r);
    test.RunFrame();
    g_calls.clear();
    // Destroy merely marks the object, so the recorder whose callback is running stays valid until
    // the frame ends.
    r->hook = [](Recorder& self, const std::string& what) {
        if (what == "Update") Destroy(self.GetSceneObject());
    };
    test.RunFrame();
    // Still there for the late update of the same frame, gone after.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A:PhysicsStep", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    // Both handles turn false without being reset, the one to the object and the one to its
    // component.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(rh);
    EXPECT_EQ(test.MainScene().RootCount(), 0);
}

TEST_F(LifecycleTest, ImmediateDestroyInsideWalkIsSafe) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto* ra = AddRecorder(a, "A");
    AddRecorder(b, "B");
    test.RunFrame();
    g_calls.clear();
    // B is next in the update walk when A destroys it, so the walk must cope with an entry
    // vanishing ahead of it. b is captured as a raw pointer, so run just one frame with this hook:
    // a second Update would use it after deletion.
    ra->hook = [b](Recorder&, const std::string& what) {
        if (what == "Update") DestroyImmediate(b);
    };
    Ptr<SceneObject> bh(b);
    test.RunFrame();
    EXPECT_FALSE(bh);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:PhysicsStep", "B:PhysicsStep", "A:Update", "B:OnDisable",
                                                 "B:OnDestroy", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    AddRecorder(root, "R");
    AddRecorder(child, "C");
    Ptr<SceneObject> ch(child);
    // The whole subtree is disabled before the first OnDestroy, so in OnDestroy the parent can no
    // longer meet an enabled child.
    DestroyImmediate(root);
    EXPECT_FALSE(ch);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R:Wake", "R:OnEnable", "C:Wake", "C:OnEnable", "R:OnDisable",
                                                 "C:OnDisable", "R:OnDestroy", "C:OnDestroy"}));
}

TEST_F(LifecycleTest, NeverActiveObjectGetsNoDestroyCallbacks) {
    auto* o = SceneObject::Create("A");
    // Must come before the recorder is added. On an active object the component would wake at once
    // and then be owed OnDisable and OnDestroy.
    o->SetActive(false);
    AddRecorder(o, "A");
    DestroyImmediate(o);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ActivationChangeInsideCallback) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto* ra = AddRecorder(a, "A");
    AddRecorder(b, "B");
    // This frame gets Wake and Start of both objects done, so the later list shows OnEnable alone
    // when B returns.
    test.RunFrame();
    ra->hook = [b](Recorder&, const std::string& what) {
        if (what == "PhysicsStep") b->SetActive(false);
        if (what == "Update") b->SetActive(true);
    };
    g_calls.clear();
    test.RunFrame();
    // B is skipped in the physics walk; re-enabled during the update walk, it joins from the next walk on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:PhysicsStep", "B:OnDisable", "A:Update", "B:OnEnable",
                                                 "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyIt) {
    auto* o = SceneObject::Create("A");
    auto* r = AddRecorder(o, "A");
    Ptr<Recorder> h(r);
    Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // pending destruction hides it from queries
    test.RunFrame();
    EXPECT_FALSE(h);
    EXPECT_EQ(o->Components().size(), 1u);  // the transform
}

// The new object wakes and is enabled inside the running Update, but Start waits for the start
// phase of the next frame. Until then it gets no LateUpdate either.
TEST_F(LifecycleTest, AddingBehaviourDuringUpdateStartsNextFrame) {
    auto* a = SceneObject::Create("A");
    auto* ra = AddRecorder(a, "A");
    test.RunFrame();
    ra->hook = [](Recorder& self, const std::string& what) {
        if (what == "Update" && self.tag == "A") {
            self.hook = nullptr;
            AddRecorder(SceneObject::Create("N"), "N");
        }
    };
    g_calls.clear();
    test.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:PhysicsStep", "A:Update", "N:Wake", "N:OnEnable", "A:LateUpdate"}));
    g_calls.clear();
    test.RunFrame();
    EXPECT_EQ(g_calls[0], "N:Start");
}

TEST_F(LifecycleTest, KeepAcrossLoadsSurvivesUnload) {
    auto* keep = SceneObject::Create("Keep");
    keep->KeepAcrossLoads();
    auto* other = SceneObject::Create("Other");
    Ptr<SceneObject> kh(keep), oh(other);
    // The kept object must survive and the other must go, so a call that unloaded nothing would
    // fail here as well.
    test.Get().Scenes().UnloadAll();
    EXPECT_TRUE(kh);
    EXPECT_FALSE(oh);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    auto* a = SceneObject::Create("A");
    auto* r = AddRecorder(a, "A");
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
    a->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

TEST_F(LifecycleTest, ComponentQueriesAcrossHierarchy) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    auto* grandchild = SceneObject::Create("Grand");
    child->GetTransform().SetParent(&root->GetTransform());
    grandchild->GetTransform().SetParent(&child->GetTransform());
    // The grandchild gets its recorder first, so finding rc below shows that the search follows
    // the hierarchy from the top, not the order of creation.
    auto* rg = AddRecorder(grandchild, "G");
    auto* rc = AddRecorder(child, "C");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rc);
    // The search upwards begins with the object itself, so the grandchild finds its own recorder
    // before that of its parent.
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(), rg);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rc);
    // The grandchild is still active by its own flag, but inactive through its parent, and that is
    // enough to hide even its own component.
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(true), rg);
    EXPECT_EQ(root->GetTransform().Find("Child/Grand"), &grandchild->GetTransform());
    EXPECT_EQ(grandchild->Path(), "Root/Child/Grand");
}

}  // namespace

namespace {

// Start is still pending when the object is destroyed, so the next frame must not call it on a
// deleted behaviour.
TEST_F(LifecycleTest, DestroyedBeforeFirstFrameNeverStarts) {
    auto* o = SceneObject::Create("A");
    AddRecorder(o, "A");
    DestroyImmediate(o);
    test.RunFrame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:Start"), 0);
}

}  // namespace
