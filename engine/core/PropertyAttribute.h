#pragma once

namespace engine {

/// Base of the annotations that tell an editor's inspector how to show a serialized field. They carry no
/// run-time behaviour; the engine only keeps the type so that annotations have one root.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;

protected:
    PropertyAttribute() = default;
};

}  // namespace engine
