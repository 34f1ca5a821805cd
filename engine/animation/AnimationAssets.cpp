/*
 * Connects animation files to the content system. Each loader parses the source bytes, and
 * ToContent turns the result into a shared asset named after its file, or passes the error on.
 */
#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLoaders.h"

namespace engine {

namespace {

// Keeps the trailing slash, so a relative name can be appended directly: "a/b/c.json" gives
// "a/b/", and a bare file name gives an empty string.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Cuts at the first dot, not the last: "a/walk.clip.json" gives "walk".
std::string StemOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

template <class T>
AssetLoadResult ToContent(AnimationLoadResult<T> r, const std::string& path) {
    AssetLoadResult out;
    if (!r) {
        out.error = std::move(r.error);
        return out;
    }
    r.asset->Name(StemOf(path));
    out.asset = std::shared_ptr<Object>(std::move(r.asset));
    return out;
}

}  // namespace

void RegisterAnimationAssetLoaders() {
    ContentLoaders::Register("animationClip", [](const AssetSource& source) {
        return ToContent(AnimationClip::FromJson(source.bytes, source.path), source.path);
    });
    ContentLoaders::Register("animatorController", [](const AssetSource& source) {
        // A state's clip is a file next to the controller (or below it), named by its relative path.
        AnimatorController::LoadOptions options;
        // The folder is captured by value because the resolver must not depend on the source. A
        // reference with a leading slash is used as it is.
        options.resolveClip = [folder = FolderOf(source.path)](const std::string& ref) {
            return AnimationClip::FromFile(!ref.empty() && ref[0] == '/' ? ref : folder + ref);
        };
        return ToContent(AnimatorController::FromJson(source.bytes, source.path, options), source.path);
    });
}

namespace {
const bool kRegistered = (RegisterAnimationAssetLoaders(), true);
}  // namespace

}  // namespace engine
