#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Carries no behaviour at run time; scenes may hold it.
class TemplateInTemplateSwapper : public engine::Behaviour {
    ENGINE_TYPE_NAME("TemplateInTemplateSwapper")
};
