/*
 * Keeps two tables for the whole process: the built-in shaders by name, and the numbering of
 * material property names. Each is built on first use and is never destroyed, so shader pointers
 * stay valid even during static destruction.
 */
#include "engine/render/Shader.h"

#include <memory>
#include <unordered_map>

#include "engine/render/detail/BuiltinShaders.h"

namespace engine {
namespace {

struct ShaderTable {
    std::vector<std::unique_ptr<Shader>> shaders;
    std::unordered_map<std::string, Shader*> byName;
};

ShaderTable& Table() {
    static ShaderTable* table = [] {
        auto* t = new ShaderTable();
        for (auto& desc : detail::BuiltinShaderDescs()) {
            auto shader = std::make_unique<Shader>(std::move(desc));
            // The raw pointer survives the move below, since only ownership changes hands. If two
            // descriptions shared a name, the later one would be found.
            t->byName[shader->Name()] = shader.get();
            t->shaders.push_back(std::move(shader));
        }
        return t;
    }();
    return *table;
}

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Properties() {
    static PropertyNames* p = new PropertyNames();
    return *p;
}

}  // namespace

// The base takes its copy of the name first; bases are initialised before members, so the move
// comes after it.
Shader::Shader(Desc desc) : Object(desc.name), desc_(std::move(desc)) {}

Shader* Shader::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : it->second;
}

int Shader::PropertyToID(std::string_view name) {
    auto& p = Properties();
    std::string key(name);
    auto it = p.ids.find(key);
    if (it != p.ids.end()) return it->second;
    // Ids start at 1, so the first name gets id 1 and sits at names[0].
    int id = static_cast<int>(p.names.size()) + 1;
    p.names.push_back(key);
    p.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::IdToProperty(int id) {
    static const std::string empty;
    auto& p = Properties();
    if (id < 1 || id > static_cast<int>(p.names.size())) return empty;
    return p.names[id - 1];
}

}  // namespace engine
