/*
 * Declares a state behaviour and two components that leave evidence of being called, as journal
 * lines or as counters. The journal is shared and outlives a single test, so the fixtures clear it
 * in SetUp before new entries are written.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::testing {

/// Every callback of every recording object, in order ("idle:enter", "OnStep(7)", ...).
std::vector<std::string>& Journal();

inline std::string FixturePath(const std::string& name) { return "tests/engine/animation/fixtures/" + name; }

class RecordingBehaviour : public StateMachineBehaviour {
    ENGINE_TYPE_NAME("Tests.RecordingBehaviour")

public:
    std::string label;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Journal().push_back(label + ":enter"); }
    // Counted, not journalled, so that updates stay out of the enter and exit order that tests
    // compare.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Journal().push_back(label + ":exit"); }
    int updates = 0;
};

class StepReceiver : public Behaviour {
    ENGINE_TYPE_NAME("Tests.StepReceiver")

public:
    void OnStep(int n) { Journal().push_back("OnStep(" + std::to_string(n) + ")"); }
    // std::to_string prints floats with six decimals, so 0.5 is journalled as 0.500000.
    void OnFootfall(AnimationEvent* e) {
        Journal().push_back(
            "OnFootfall(" +
            (e ? e->stringParameter + "," + std::to_string(e->intParameter) + "," + std::to_string(e->floatParameter)
               : std::string("null")) +
            ")");
    }
};

class Tint : public Behaviour {
    ENGINE_TYPE_NAME("Tests.Tint")

public:
    Color color = Color::White();
    int level = 0;
    // Unlike color and level this is not registered as a field, so it only counts callbacks.
    int applied = 0;
    void OnAnimationApplied() { ++applied; }
};

}  // namespace engine::testing
