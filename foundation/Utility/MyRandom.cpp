/*
 * Runs a private random sequence on the shared generator by swapping states around each draw.
 * SetMyState and ResetState must be called as a pair, since the second restores what the first
 * saved.
 */
#include "foundation/Utility/MyRandom.h"

namespace MyLib::Utility {

// InitState overwrites the shared state, so that is saved first and restored once the seeded one
// is copied.
MyRandom::MyRandom(uint32_t seed) {
    _prevState = engine::Random::GetState();
    engine::Random::InitState(seed);
    _state = engine::Random::GetState();
    engine::Random::SetState(_prevState);
}

int MyRandom::Range(int min, int max) {
    SetMyState();
    int r = engine::Random::Range(min, max);
    ResetState();
    return r;
}

float MyRandom::Range(float min, float max) {
    SetMyState();
    float r = engine::Random::Range(min, max);
    ResetState();
    return r;
}

float MyRandom::Value() {
    SetMyState();
    float r = engine::Random::Value();
    ResetState();
    return r;
}

void MyRandom::SetMyState() {
    _prevState = engine::Random::GetState();
    engine::Random::SetState(_state);
}

void MyRandom::ResetState() {
    _state = engine::Random::GetState();
    engine::Random::SetState(_prevState);
}

}  // namespace MyLib::Utility
