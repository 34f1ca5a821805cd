#pragma once

#include "engine/core/Event.h"

/// Raised with the index of the page a page scroll arrived at.
class PageChangedEvent : public engine::BindableEvent<int> {};
