/*
 * Checks that templates are read from JSON and instantiated with the right values, references and
 * wake order. A test loads a template through a handle, makes copies with Instantiate and then
 * inspects their Unit components. Some tests use the mounted fixtures, and others write a small
 * catalog and template to a temporary folder and mount that as well. The last test copies a live
 * object tree instead of a loaded template.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using namespace engine;
using ctest::ContentTest;
using ctest::Unit;

namespace {

// Loads and waits in one step. The handle goes back through the parameter so the caller can print
// its error and release it when finished. The result is null when the load fails or when the asset
// is not a template.
Template* LoadTemplate(const std::string& address, AssetHandle& handle) {
    handle = Content::Load(address);
    return dynamic_cast<Template*>(handle.WaitForCompletion());
}

// Looks at direct children and returns the first match, or null. Nested objects need one call per
// level, as with the Model under Boss.
SceneObject* ChildNamed(SceneObject& parent, const std::string& name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i)->Name() == name) return parent.Child(i);
    }
    return nullptr;
}

// Keys come in any order, and a repeated key keeps its last value, as in any JSON document.
TEST_F(ContentTest, KeysInAnyOrderAndRepeatedKeys_ReadAsTheDocumentSays) {
    // The folder has to outlive the loading, since its files are removed when this object goes out
    // of scope.
    ctest::TempContent dir;
    dir.Write("catalog.json", R"({"assets": [{"address": "Odd", "file": "odd.json", "kind": "template"}]})");
    // Leg's fields are many, so that repeats are found through the builder's key table rather than a scan.
    dir.Write("odd.json", R"({"objects": [{"children": [{"components": [{"fields": {"_speed": 1, "_buddy": {"ref": 7},
        "_speed": 4}, "id": 7, "type": "Tests.Content.Unit"}], "name": "Arm"}, {"name": "Leg", "components": [
        {"type": "Tests.Content.Unit", "fields": {"_speed": 1, "_count": 2, "_mask": 3, "_big": 4, "_precise": 5,
        "_flag": true, "_label": "a", "_mode": "Walk", "_speed": 6, "_label": "b", "_count": 9}}]}], "name": "Root",
        "layer": 3, "name": "Body"}]})");
    // Mount returns a list of errors, so an empty list means success.
    ASSERT_TRUE(Content::Mount(dir.Dir()).empty());
    AssetHandle h;
    Template* t = LoadTemplate("Odd", h);
    ASSERT_NE(t, nullptr) << h.Error();
    SceneObject* root = Instantiate(t);
    // The root has the name key twice, first Root and then Body. The last one wins, and
    // Instantiate adds the suffix.
    EXPECT_EQ(root->Name(), "Body (Clone)");
    EXPECT_EQ(root->Layer(), 3);
    SceneObject* arm = ChildNamed(*root, "Arm");
    ASSERT_NE(arm, nullptr);
    auto* unit = arm->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr);
    // In Arm the fields come before the id and the type. _speed is given as 1 and then 4, and
    // _buddy refers to id 7 before that id has been read, so the reference must be resolved later.
    EXPECT_FLOAT_EQ(unit->_speed, 4.f);
    EXPECT_EQ(unit->_buddy.Get(), unit);
    SceneObject* leg = ChildNamed(*root, "Leg");
    ASSERT_NE(leg, nullptr);
    auto* legUnit = leg->GetComponent<Unit>();
    ASSERT_NE(legUnit, nullptr);
    // Leg repeats three keys: _speed goes from 1 to 6, _label from a to b and _count from 2 to 9.
    // _mask appears once and must keep its 3, which shows that a repeat overwrites its own field
    // and no other.
    EXPECT_FLOAT_EQ(legUnit->_speed, 6.f);
    EXPECT_EQ(legUnit->_label, "b");
    EXPECT_EQ(legUnit->_count, 9);
    EXPECT_EQ(legUnit->_mask, 3u);
    DestroyImmediate(root);
    h.Release();
}

TEST_F(ContentTest, StageWithNestedTemplates_EachCopyPointsIntoItself) {
    AssetHandle h;
    Template* stage = LoadTemplate("Stages/Stage1.prefab", h);
    ASSERT_NE(stage, nullptr) << h.Error();
    // Both copies exist before either is checked, so a reference that leaked from one into the
    // other would be seen.
    SceneObject* copies[2] = {Instantiate(stage), Instantiate(stage)};

    for (SceneObject* root : copies) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), "Stage1 (Clone)");
        ASSERT_EQ(root->ChildCount(), 2);
        SceneObject* boss = ChildNamed(*root, "Boss");
        SceneObject* other = ChildNamed(*root, "Prisoner");
        ASSERT_TRUE(boss && other);
        auto* unit = root->GetComponent<Unit>();
        auto* bossUnit = boss->GetComponent<Unit>();
        auto* otherUnit = other->GetComponent<Unit>();

        // Stops the test before the indexing below could read past the end of a shorter list.
        ASSERT_EQ(unit->_team.size(), 2u);
        EXPECT_EQ(unit->_team[0].Get(), bossUnit);
        EXPECT_EQ(unit->_team[1].Get(), otherUnit);
        EXPECT_EQ(unit->_buddy.Get(), otherUnit);
        // The stage refers to an object inside a nested template, one level below the child that
        // was placed.
        EXPECT_EQ(unit->_target.Get(), ChildNamed(*boss, "Model"));
        ASSERT_TRUE(unit->_spawn);
        // A reference to an asset is not redirected into the copy; it still leads to the template
        // at its address.
        EXPECT_EQ(unit->_spawn->Address(), "Units/Prisoner.prefab");

        // Inside each nested copy the template's own references point into that copy.
        EXPECT_EQ(bossUnit->_target.Get(), ChildNamed(*boss, "Model"));
        EXPECT_EQ(bossUnit->_anchor.Get(), &ChildNamed(*boss, "Model")->GetTransform());
        EXPECT_EQ(bossUnit->_mode, ctest::Mode::Run);
        EXPECT_FLOAT_EQ(bossUnit->_speed, 2.5f);
        // Layer 8 is the number the fixture names Unit during SetUp.
        EXPECT_EQ(boss->Layer(), 8);
        EXPECT_EQ(boss->Tag(), "Player");
        EXPECT_TRUE(Vector3::Equals(boss->GetTransform().LocalPosition(), Vector3(1, 0, 0)));
        EXPECT_TRUE(boss->GetTransform().LocalRotation() == Quaternion::Euler(0, 90, 0));

        // Overrides from the stage file: a field, a reference resolved in the stage, an inner object.
        EXPECT_FLOAT_EQ(otherUnit->_speed, 4.f);
        // The Prisoner's buddy is the Boss, which lies outside the nested template, so this
        // override can be resolved only among the stage's objects.
        EXPECT_EQ(otherUnit->_buddy.Get(), bossUnit);
        EXPECT_EQ(otherUnit->_mode, ctest::Mode::Run) << "fields not overridden keep the template's values";
        SceneObject* body = ChildNamed(*other, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->ActiveSelf());
        EXPECT_EQ(otherUnit->_target.Get(), body);

        // The event carries no value, so the 5 that reaches Add is an argument stored with the
        // listener. In each copy it must arrive at that copy's Prisoner and leave the Boss at 0.
        unit->_onHit.Invoke();
        EXPECT_EQ(otherUnit->added, 5);
        EXPECT_EQ(bossUnit->added, 0);
    }
    EXPECT_NE(copies[0]->GetComponent<Unit>()->_buddy.Get(), copies[1]->GetComponent<Unit>()->_buddy.Get());
    h.Release();
}

TEST_F(ContentTest, Instantiate_WakesTopDownAfterReferencesAreSet) {
    AssetHandle h;
    Template* stage = LoadTemplate("Stages/Stage1.prefab", h);
    ASSERT_NE(stage, nullptr);
    SceneObject* root = Instantiate(stage);
    // The parent wakes before its children, and the children follow in order. The fixture cleared
    // the log, so these three entries come from this one call.
    EXPECT_EQ(Unit::WakeLog(), (std::vector<std::string>{"Stage1 (Clone)", "Boss", "Prisoner"}));
    EXPECT_TRUE(root->GetComponent<Unit>()->buddySetAtWake);
    EXPECT_EQ(root->GetComponent<Unit>()->enables, 1);
    // Waking and enabling happen inside Instantiate; HasStarted is checked after a frame has run.
    test.RunFrame();
    EXPECT_TRUE(root->GetComponent<Unit>()->HasStarted());
    h.Release();
}

TEST_F(ContentTest, Instantiate_UnderAParentAtAPose) {
    AssetHandle h;
    Template* prisoner = LoadTemplate("Units/Prisoner.prefab", h);
    ASSERT_NE(prisoner, nullptr);
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder is moved off the origin so that local and world positions differ in the checks
    // below.
    holder->GetTransform().LocalPosition(Vector3(10, 0, 0));

    // With false the template's own position is taken as local to the parent: local (0, 0, 1)
    // under a holder at x 10 gives world (10, 0, 1).
    SceneObject* local = Instantiate(prisoner, &holder->GetTransform(), false);
    EXPECT_EQ(local->Parent(), holder);
    EXPECT_TRUE(Vector3::Equals(local->GetTransform().LocalPosition(), Vector3(0, 0, 1)));

    // With true the same position is taken as a world position, so the local x has to become -10
    // to cancel the holder's 10.
    SceneObject* world = Instantiate(prisoner, &holder->GetTransform(), true);
    EXPECT_TRUE(world->GetTransform().Position() == Vector3(0, 0, 1));

    // This overload takes a world pose even though a parent is given. The copy ends at (1, 2, 3),
    // not at (11, 2, 3).
    SceneObject* placed = Instantiate(prisoner, Vector3(1, 2, 3), Quaternion::Identity(), &holder->GetTransform());
    EXPECT_TRUE(placed->GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_EQ(placed->GetScene(), holder->GetScene());

    // The cast picks the template overload, because a bare nullptr could also match the overloads
    // for other pointer types.
    EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "the template is null"));
    h.Release();
}

TEST_F(ContentTest, InactiveTemplateRoot_IsBuiltButNotWoken) {
    ctest::TempContent dir;
    dir.Write("catalog.json", R"({"assets": [{"address": "T", "file": "t.json", "kind": "template"}]})");
    // The type is given by its short name, without the Tests.Content prefix, and must still be
    // found. The object is inactive and its behaviour is disabled, which are two separate
    // switches.
    dir.Write("t.json", R"({"objects": [{"name": "Off", "active": false,
        "components": [{"type": "Unit", "enabled": false}]}]})");
    ASSERT_TRUE(Content::Mount(dir.Dir()).empty());
    AssetHandle h;
    Template* t = LoadTemplate("T", h);
    ASSERT_NE(t, nullptr) << h.Error();
    SceneObject* copy = Instantiate(t);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Unit>()->wakes, 0);
    // Activating the object wakes the component, but OnEnable stays uncalled because the behaviour
    // itself is still disabled.
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Unit>()->wakes, 1);
    EXPECT_EQ(copy->GetComponent<Unit>()->enables, 0) << "the behaviour was disabled in the file";
    h.Release();
}

TEST_F(ContentTest, EveryFieldKind_IsReadFromItsContentForm) {
    ctest::TempContent dir;
    dir.Write("catalog.json", R"({"assets": [{"address": "All", "file": "all.json", "kind": "template"}]})");
    // The text starts with a UTF-8 byte order mark, which the reader has to skip. It stands in an
    // ordinary literal because a raw string would keep the escapes as plain characters; the
    // compiler joins the two.
    dir.Write("all.json",
              "\xEF\xBB\xBF"
              R"({"objects": [{"name": "All", "components": [{"type": "Tests.Content.Unit", "fields": {
        "_speed": 1e1, "_count": -7.0, "_mask": 4294967295, "_big": -9007199254740993, "_precise": 0.1,
        "_flag": true, "_label": "日本語", "_mode": 2, "_size": [1, 2], "_offset": [1, 2, 3], "_plane": [1, 2, 3, 4],
        "_turn": [0, 0, 0, 1], "_tint": [0.5, 0.25, 1], "_area": [1, 2, 3, 4],
        "_curve": {"keys": [[0, 0], {"time": 1, "value": 2, "inTangent": 3}], "postWrapMode": "Loop"},
        "_stats": {"hp": 3, "speeds": [1.5, 2]}, "_named": {"hp": 9, "label": "n"},
        "_rows": [{"_id": 4}], "_grid": [[1, 2], [], [3]], "_buddy": null,
        "_onScore": [{"target": {"ref": 1}, "method": "Add", "dynamic": true}]
    }, "id": 1}]}]})");
    ASSERT_TRUE(Content::Mount(dir.Dir()).empty());
    AssetHandle h;
    Template* t = LoadTemplate("All", h);
    ASSERT_NE(t, nullptr) << h.Error();
    auto* u = Instantiate(t)->GetComponent<Unit>();
    EXPECT_EQ(u->_speed, 10.f);
    // Written as -7.0 in the file: a number with a fraction point is accepted for an integer field
    // when its value is whole.
    EXPECT_EQ(u->_count, -7);
    // This is 2^32 - 1, the largest 32-bit unsigned value, and it would not fit a signed int.
    EXPECT_EQ(u->_mask, 4294967295u);
    // The magnitude is 2^53 + 1, which a double cannot hold. Reading it through one would give a
    // value ending in 992, so the digits must be parsed as an integer.
    EXPECT_EQ(u->_big, -9007199254740993LL);
    // The exact comparison would fail if the value had passed through a float on the way.
    EXPECT_EQ(u->_precise, 0.1);
    EXPECT_TRUE(u->_flag);
    EXPECT_EQ(u->_label, "日本語");
    // The file gives the enum as the number 2 here, while other content gives it by name.
    EXPECT_EQ(u->_mode, ctest::Mode::Run);
    EXPECT_TRUE(Vector2::Equals(u->_size, Vector2(1, 2)));
    EXPECT_TRUE(Vector3::Equals(u->_offset, Vector3(1, 2, 3)));
    EXPECT_EQ(u->_plane.w, 4.f);
    EXPECT_TRUE(Quaternion::Equals(u->_turn, Quaternion::Identity()));
    // The file lists three components, and the missing alpha becomes 1.
    EXPECT_TRUE(Color::Equals(u->_tint, Color(0.5f, 0.25f, 1.f, 1.f)));
    EXPECT_EQ(u->_area, Rect(1, 2, 3, 4));
    // The two keys use different forms, a short array of time and value and an object with named
    // parts, and both must end up in the same list.
    ASSERT_EQ(u->_curve.Length(), 2);
    EXPECT_EQ(u->_curve.keys[1].inTangent, 3.f);
    EXPECT_EQ(u->_curve.postWrapMode, WrapMode::Loop);
    EXPECT_EQ(u->_stats.hp, 3);
    EXPECT_EQ(u->_stats.speeds, (std::vector<float>{1.5f, 2.f}));
    EXPECT_EQ(u->_named.hp, 9) << "a record's base-class fields";
    EXPECT_EQ(u->_named.label, "n");
    ASSERT_EQ(u->_rows.size(), 1u);
    EXPECT_EQ(u->_rows[0]._id, 4);
    // The empty inner list must survive as an entry of its own, otherwise the 3 would move to
    // index 1.
    EXPECT_EQ(u->_grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    u->_onScore.Invoke(6);
    EXPECT_EQ(u->added, 6) << "a dynamic listener gets the event's value";
    h.Release();
}

TEST_F(ContentTest, CopyOfALiveObject_CopiesValuesAndPointsInnerReferencesAtTheCopy) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    child->GetTransform().LocalPosition(Vector3(0, 1, 0));
    auto* unit = root->AddComponent<Unit>();
    auto* childUnit = child->AddComponent<Unit>();
    child->AddComponent<ctest::Marker>()->_note = "kept";
    unit->_buddy = childUnit;
    // Points outside the copied tree on purpose, in contrast to _buddy and _team, which point into
    // it.
    unit->_target = outside;
    unit->_team = {childUnit, unit};
    unit->_rows = {{1, "a"}};
    // The last value marks the listener as not dynamic, so Hit runs without a value from the
    // event. The target is the child, so the copy must retarget it.
    unit->_onHit.Bound().push_back(BoundListener{Ptr<Object>(childUnit), "Hit", {}, false});
    childUnit->Enabled(false);
    root->GetTransform().LocalPosition(Vector3(5, 0, 0));

    SceneObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Root (Clone)");
    auto* copyUnit = copy->GetComponent<Unit>();
    SceneObject* copyChild = copy->Child(0);
    auto* copyChildUnit = copyChild->GetComponent<Unit>();
    EXPECT_EQ(copyUnit->_buddy.Get(), copyChildUnit);
    EXPECT_EQ(copyUnit->_target.Get(), outside) << "references out of the tree stay";
    EXPECT_EQ(copyUnit->_team[0].Get(), copyChildUnit);
    EXPECT_EQ(copyUnit->_team[1].Get(), copyUnit);
    EXPECT_EQ(copyChild->GetComponent<ctest::Marker>()->_note, "kept");
    EXPECT_FALSE(copyChildUnit->Enabled());
    EXPECT_TRUE(Vector3::Equals(copy->GetTransform().Position(), Vector3(5, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(copyChild->GetTransform().LocalPosition(), Vector3(0, 1, 0)));
    // Changes the original after the copy was made. A shared list or string would show the new
    // text in the copy.
    unit->_rows[0]._pf = "changed";
    EXPECT_EQ(copyUnit->_rows[0]._pf, "a") << "values are deep copies";
    // Invoking the copy's event must reach the copied child and leave the original child's count
    // at 0.
    copyUnit->_onHit.Invoke();
    EXPECT_EQ(copyChildUnit->hits, 1);
    EXPECT_EQ(childUnit->hits, 0);

    // Given a component, Instantiate copies the scene object that owns it and returns the matching
    // component of the copy.
    Unit* copiedComponent = Instantiate(childUnit);
    ASSERT_NE(copiedComponent, nullptr);
    EXPECT_EQ(copiedComponent->GetSceneObject()->Name(), "Child (Clone)");
    // The child sits at local (0, 1, 0) under a root at (5, 0, 0), so the expected world position
    // is (5, 1, 0).
    EXPECT_TRUE(copiedComponent->GetTransform()->Position() == Vector3(5, 1, 0));
}

}  // namespace
