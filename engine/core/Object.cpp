/*
 * Gives each object the next instance id and a shared control block, which the destructor clears
 * so that remaining handles read as empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(g_nextInstanceId++), control_(std::make_shared<detail::ObjectControl>()) {
    control_->object = this;
}

Object::~Object() { control_->object = nullptr; }

}  // namespace engine
