#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace MyLib::Debug {

/// An integer entry field with a range, for debug panels (a stage number, for example).
class DebugUiInputField : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Debug.DebugUiInputField")
public:
    /// Takes the input field of this object, limits it to the digits of max, hooks its end of edit and
    /// shows currentValue. Each call adds one more end-edit handler.
    void Init(int min, int max, int currentValue, std::function<void(int)> onEndEdit);
    /// Clamps to [min, max] (min first) and shows the value.
    void SetNumber(int value);
    int Number() const { return _number; }

private:
    void OnEndEdit(const std::string& value);

    int _min = 0;
    int _max = 0;
    int _number = 0;
    engine::Ptr<engine::InputField> _inputField;
    std::function<void(int)> _onEndEdit;
};

}  // namespace MyLib::Debug
