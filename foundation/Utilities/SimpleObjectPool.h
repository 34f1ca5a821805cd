#pragma once

#include "engine/content/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/Utilities/ComponentPool.h"

#include <stdexcept>

/// A component pool whose new instances are copies of a template component's whole object, placed under a
/// parent.
template <class T>
class SimpleObjectPool : public ComponentPool<T> {
public:
    SimpleObjectPool(T* objectTemplate, engine::Transform* parentTransform)
        : objectTemplate(objectTemplate), parentTransform(parentTransform) {}

    engine::Ptr<T> objectTemplate;
    engine::Ptr<engine::Transform> parentTransform;

protected:
    /// Throws std::logic_error once the template is gone: a copy of nothing is not an instance.
    T* CreateInstance() override {
        if (!objectTemplate) throw std::logic_error("SimpleObjectPool: the template no longer exists");
        return engine::Instantiate(objectTemplate.Get(), parentTransform.Get());
    }
};
