#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace engine {
class Text;
}

/// A button with a linked label whose text it reads and writes.
class ButtonWithText : public engine::Button {
    ENGINE_TYPE_NAME("ButtonWithText")

public:
    /// Empty without a label.
    std::string text() const;
    void text(const std::string& value);

    engine::Ptr<engine::Text> textObject;
};
