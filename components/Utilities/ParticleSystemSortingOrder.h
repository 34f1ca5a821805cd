#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Puts the particle renderer of its object at a chosen sorting order.
class ParticleSystemSortingOrder : public engine::Behaviour {
    ENGINE_TYPE_NAME("ParticleSystemSortingOrder")

public:
    int SortingOrder() const { return sortingOrder; }
    /// Stores the order and applies it at once.
    void SortingOrder(int order);

    void Wake() override;

    int sortingOrder = 0;

private:
    void Apply();
};
