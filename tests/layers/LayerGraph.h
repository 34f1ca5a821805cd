#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

/// The project's libraries as the build declares them: the folder each one is made from, the libraries it
/// links and those it passes on to its users, the include roots and the engine's module order. Written by
/// CMake at configure time, so that the include test holds the code to what the build says.
class LayerGraph {
public:
    struct Library {
        std::string name;
        std::string folder;               ///< relative to the project root, e.g. "engine/core"
        std::vector<std::string> links;   ///< project libraries linked, public and private
        std::vector<std::string> passes;  ///< the public ones, seen by whoever links this library
    };

    /// Lines "root DIR", "order LIB...", "library NAME FOLDER", "links NAME LIB...", "passes NAME LIB...".
    /// Throws std::runtime_error on a line it does not know or a library named before it is declared.
    static LayerGraph Parse(const std::string& text);

    const std::vector<std::string>& Roots() const { return roots_; }
    const std::vector<std::string>& EngineOrder() const { return engineOrder_; }
    const std::map<std::string, Library>& Libraries() const { return libraries_; }
    const Library* Find(const std::string& name) const;

    /// The library whose folder holds the file (the deepest such folder), or null.
    const Library* OwnerOf(const std::string& relativePath) const;

    /// The libraries whose headers a library may include: itself, what it links, and what those pass on.
    std::set<std::string> Visible(const std::string& name) const;

private:
    std::vector<std::string> roots_;
    std::vector<std::string> engineOrder_;
    std::map<std::string, Library> libraries_;
};

}  // namespace layers
