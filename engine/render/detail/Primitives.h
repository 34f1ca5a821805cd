#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace engine::detail {

/// The shared sphere while something holds it, else null; never makes one.
const Mesh* LiveSharedSphere();
/// A sphere of the shared one's size with fewer facets, drawn in its place where it covers only a few pixels.
std::shared_ptr<Mesh> CreateCoarseSphere();

}  // namespace engine::detail
