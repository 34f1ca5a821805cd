#pragma once

#include "engine/core/PropertyAttribute.h"

/// Marks a serialized field that holds an object template; for the editor's inspector only.
class TemplateFieldAttribute : public engine::PropertyAttribute {};
