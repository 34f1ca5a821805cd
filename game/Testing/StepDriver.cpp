/*
 * Steps prisoners before officers, skipping units whose pointer has become null.
 */
#include "game/Testing/StepDriver.h"

namespace unit_test {

void StepDriver::PhysicsStep() {
    for (auto& p : players) {
        if (p) p->UpdatePhysics();
    }
    for (auto& r : rivals) {
        if (r) r->UpdatePhysics();
    }
}

}  // namespace unit_test
