#pragma once

#include "engine/core/PropertyAttribute.h"

/// Marks a serialized field that the editor's inspector shows without letting it be edited.
class ReadOnlyAttribute : public engine::PropertyAttribute {};
