/*
 * Checks that a float order is turned into a sibling index: rounded, clamped to the existing
 * siblings, applied to the transform and written back to the field. UpdateOrder does this within
 * the call, so no frame is run.
 */
#include "components/Utilities/AnimateHierarchyOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

TEST(AnimateHierarchyOrderTest, RoundsHalvesToEvenAndClampsToTheSiblings) {
    struct Case {
        float order;
        int index;
    };
    // Among six siblings the valid indices are 0 to 5, so 10 is held at 5. Halves go to the even
    // neighbour: 2.5 to 2, 3.5 to 4 and 0.5 to 0.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {1.4f, 1}, {10.0f, 5}, {0.5f, 0}};
    for (const auto& c : cases) {
        // A new engine for each case, because applying an order reshuffles the children.
        engine::testing::TestEngine test;
        SceneObject* parent = SceneObject::Create("Parent");
        std::vector<SceneObject*> children;
        for (int i = 0; i < 6; ++i) {
            children.push_back(SceneObject::Create("Child" + std::to_string(i)));
            children.back()->GetTransform().SetParent(&parent->GetTransform(), false);
        }
        // The component reads its index as it is added, so the child must already have its parent
        // and its place.
        auto* order = children[1]->AddComponent<AnimateHierarchyOrder>();
        EXPECT_FLOAT_EQ(order->siblingOrder, 1.0f) << "starts at its own index";
        order->siblingOrder = c.order;
        order->UpdateOrder();
        EXPECT_EQ(children[1]->GetTransform().SiblingIndex(), c.index) << c.order;
        EXPECT_FLOAT_EQ(order->siblingOrder, static_cast<float>(c.index)) << c.order;
    }
}

TEST(AnimateHierarchyOrderTest, UpdateOrderWithAValueStoresAndApplies) {
    engine::testing::TestEngine test;
    SceneObject* parent = SceneObject::Create("Parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(SceneObject::Create("Child" + std::to_string(i)));
        children.back()->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    auto* order = children[2]->AddComponent<AnimateHierarchyOrder>();
    order->UpdateOrder(0);
    EXPECT_EQ(children[2]->GetTransform().SiblingIndex(), 0);
    // Moving the last child to the front pushes the former first one back by one.
    EXPECT_EQ(children[0]->GetTransform().SiblingIndex(), 1);
}

}  // namespace
