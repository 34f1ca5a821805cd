#include "engine/content/ContentLoaders.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, ContentLoaders::Loader, std::less<>>& Loaders() {
    static std::map<std::string, ContentLoaders::Loader, std::less<>> loaders;
    return loaders;
}

}  // namespace

bool ContentLoaders::Register(std::string kind, Loader loader) {
    Loaders()[std::move(kind)] = std::move(loader);
    return true;
}

const ContentLoaders::Loader* ContentLoaders::Find(std::string_view kind) {
    auto it = Loaders().find(kind);
    return it == Loaders().end() ? nullptr : &it->second;
}

}  // namespace engine
