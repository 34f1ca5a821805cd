/*
 * Calls registered methods by name on the components of a scene object. The overload taking an
 * object name searches the scene roots for an active match, wraps the text in a string argument
 * and hands over to the overload taking the object, which finds the receivers through the type
 * registry and invokes them.
 */
#include "engine/core/Messaging.h"

#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// An inactive object hides its whole subtree. A parent is tested before its children, and children
// in their index order.
SceneObject* FindActive(SceneObject& object, const std::string& name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (SceneObject* found = FindActive(*transform.GetChild(i)->GetSceneObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

bool Messaging::SendMessage(SceneObject& target, std::string_view method, const MethodArg& arg) {
    // Receivers are collected as weak handles before the first call, because an invoked method may
    // destroy components or change the list; a handle that has become empty is skipped below.
    std::vector<Ptr<Component>> receivers;
    for (const auto& component : target.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*component);
        if (type && type->FindMethod(method)) receivers.emplace_back(component.get());
    }
    if (receivers.empty()) {
        Log::Warning("Message " + std::string(method) + " to " + target.Path() + " has no receiver");
        return false;
    }
    for (const auto& receiver : receivers) {
        if (!receiver) continue;
        try {
            TypeRegistry::Instance().Invoke(*receiver, method, arg);
        } catch (const std::exception& ex) {
            Log::Error("Message " + std::string(method) + " to " + target.Path() + " failed: " + ex.what());
        }
    }
    // True means that a receiver existed, even if its call threw.
    return true;
}

bool Messaging::SendMessage(const std::string& objectName, std::string_view method, const std::string& message) {
    SceneObject* found = nullptr;
    Engine::Current().Scenes().ForEachRoot([&](SceneObject& root) {
        // The walk over the roots goes on after a match, so this test keeps the first one.
        if (!found) found = FindActive(root, objectName);
    });
    if (!found) {
        Log::Warning("Message " + std::string(method) + ": no active object named " + objectName);
        return false;
    }
    MethodArg arg;
    arg.kind = ArgKind::String;
    arg.s = message;
    return SendMessage(*found, method, arg);
}

}  // namespace engine
