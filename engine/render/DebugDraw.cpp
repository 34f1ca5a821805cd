/*
 * Holds one colour and one matrix for the whole program in a function-local static, created on
 * first use as white and identity; setters overwrite it and getters return copies.
 */
#include "engine/render/DebugDraw.h"

namespace engine {
namespace {

struct State {
    engine::Color color = engine::Color::White();
    Matrix4x4 matrix = Matrix4x4::Identity();
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

engine::Color DebugDraw::Color() { return Current().color; }
void DebugDraw::Color(const engine::Color& color) { Current().color = color; }
Matrix4x4 DebugDraw::Matrix() { return Current().matrix; }
void DebugDraw::Matrix(const Matrix4x4& matrix) { Current().matrix = matrix; }

}  // namespace engine
