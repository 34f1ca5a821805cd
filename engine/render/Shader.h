#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };

/// Render queues: lower draws first; from kTransparentQueue on, draws are sorted back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
/// Queues above this are sorted back to front and drawn after the opaque ones.
inline constexpr int kOpaqueLast = 2500;
}  // namespace RenderQueue

/// A GPU program with its fixed render state. Shaders come from a built-in set and are found by name;
/// they live for the whole process.
class Shader final : public Object {
public:
    struct Desc {
        std::string name;
        std::string vertex;
        std::string fragment;
        int queue = RenderQueue::kGeometry;
        BlendMode blend = BlendMode::Opaque;
        bool zWrite = true;
        bool zTest = true;
        CullMode cull = CullMode::Back;
        /// Tag compared by replacement rendering ("RenderType").
        std::string renderType = "Opaque";
        /// The vertex code reads each object's transform per instance, so that one draw can draw many objects;
        /// otherwise it reads the transform of the draw.
        bool instanced = false;
    };

    explicit Shader(Desc desc);

    /// Null (and a logged warning nowhere: callers decide) when no built-in shader has that name.
    static Shader* Find(std::string_view name);
    /// A stable id for a material property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    /// The name of a property id; empty for an unknown id.
    static const std::string& IdToProperty(int id);

    int RenderQueue() const { return desc_.queue; }
    const Desc& Description() const { return desc_; }

private:
    Desc desc_;
};

}  // namespace engine
