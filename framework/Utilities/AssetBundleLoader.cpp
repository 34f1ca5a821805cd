/*
 * Registers the loader's nested configuration types and, on Wake, works through the configured
 * groups. For each group the manager supplies an AssetLoader to a callback, and Apply uses it in
 * two passes: sprites onto existing targets first, then new instances of templates. Each instance
 * is renamed and parented before its parent entry's callback is raised. Failed lookups of targets,
 * components and templates skip just the entry concerned.
 */
#include "framework/Utilities/AssetBundleLoader.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/Managers/AssetBundleManager.h"
#include "framework/Utilities/AssetLoader.h"

namespace {

using Loader = AssetBundleLoader;

// The lambda runs as this constant is initialised, so registration needs no explicit call. Each
// pack type is registered ahead of the type whose fields contain it, ending with the behaviour
// itself.
const bool kRegistered = [] {
    using namespace engine;
    RegisterEnum<Loader::TargetAssetType>(
        "AssetBundleLoader.TargetAssetType",
        {{"Image", Loader::TargetAssetType::Image}, {"SpriteRenderer", Loader::TargetAssetType::SpriteRenderer}});
    TypeBuilder<Loader::AssetBundleLoadPack>("AssetBundleLoader.AssetBundleLoadPack")
        .Field("assetName", &Loader::AssetBundleLoadPack::assetName)
        .Field("targetObjects", &Loader::AssetBundleLoadPack::targetObjects)
        .Field("targetAssetType", &Loader::AssetBundleLoadPack::targetAssetType)
        .Done();
    TypeBuilder<Loader::AssetBundleParentPack>("AssetBundleLoader.AssetBundleParentPack")
        .Field("parent", &Loader::AssetBundleParentPack::parent)
        .Field("callback", &Loader::AssetBundleParentPack::callback)
        .Done();
    TypeBuilder<Loader::AssetBundleTemplatePack>("AssetBundleLoader.AssetBundleTemplatePack")
        .Field("assetName", &Loader::AssetBundleTemplatePack::assetName)
        .Field("parentPack", &Loader::AssetBundleTemplatePack::parentPack)
        .Done();
    TypeBuilder<Loader::AssetBundleInfo>("AssetBundleLoader.AssetBundleInfo")
        .Field("assetBundlePath", &Loader::AssetBundleInfo::assetBundlePath)
        .Field("loadPacks", &Loader::AssetBundleInfo::loadPacks)
        .Field("templatePacks", &Loader::AssetBundleInfo::templatePacks)
        .Done();
    return TypeBuilder<Loader, Behaviour>("AssetBundleLoader")
        .Field("assetBundleInfos", &Loader::assetBundleInfos)
        .Done();
}();

/// The instance keeps the template's name: the engine's clone suffix goes, with the space before it.
std::string WithoutCloneSuffix(std::string name) {
    static const std::string suffix = "(Clone)";
    // Removes the suffix wherever it occurs, not just at the end. For "Door (Clone)" the match is
    // at 5 and the space at 4, so 8 characters go from 4 and "Door" is left. The search resumes at
    // the cut, which also catches a directly following suffix: "Door(Clone)(Clone)" becomes "Door"
    // in two rounds.
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at)) {
        size_t from = (at > 0 && name[at - 1] == ' ') ? at - 1 : at;
        name.erase(from, at + suffix.size() - from);
        at = from;
    }
    return name;
}

}  // namespace

void AssetBundleLoader::Wake() {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;  // the lookup has logged the missing manager
    for (AssetBundleInfo& info : assetBundleInfos) {
        // The callback refers to the entry inside assetBundleInfos, not to a copy, so that vector
        // must not be resized until the callback has run.
        manager->LoadAsset(info.assetBundlePath, [&](const AssetLoader& loader) { Apply(info, loader); });
    }
}

void AssetBundleLoader::Apply(AssetBundleInfo& info, const AssetLoader& loader) {
    const std::string where = GetSceneObject()->Path() + ": AssetBundleLoader: ";
    for (AssetBundleLoadPack& pack : info.loadPacks) {
        // Loaded once per pack and shared by all its targets. A null result is still passed to the
        // setters below.
        engine::Sprite* sprite = loader.LoadAsset<engine::Sprite>(pack.assetName);
        for (auto& target : pack.targetObjects) {
            // A new pack starts with one empty target, so a slot that was never filled in ends up
            // here.
            if (!target) {
                engine::Log::Error(where + "a target of \"" + pack.assetName + "\" is empty");
                continue;
            }
            if (pack.targetAssetType == TargetAssetType::SpriteRenderer) {
                if (auto* renderer = target->GetComponent<engine::SpriteRenderer>()) {
                    renderer->Sprite(sprite);
                } else {
                    engine::Log::Error(where + target->Path() + " has no SpriteRenderer");
                }
            } else if (pack.targetAssetType == TargetAssetType::Image) {
                if (auto* image = target->GetComponent<engine::Image>()) {
                    image->Sprite(sprite);
                } else {
                    engine::Log::Error(where + target->Path() + " has no Image");
                }
            }
        }
    }
    for (AssetBundleTemplatePack& pack : info.templatePacks) {
        // Without parent entries there is nothing to instantiate, so the template is not even
        // loaded and no error is logged.
        if (pack.parentPack.empty()) continue;
        auto* original = loader.LoadAsset<engine::Template>(pack.assetName);
        if (!original) {
            engine::Log::Error(where + "no template \"" + loader.PathOf(pack.assetName) + "\" to instantiate");
            continue;
        }
        for (AssetBundleParentPack& parentPack : pack.parentPack) {
            // One separate instance per parent entry: three entries give three instances, each
            // passed to its own callback.
            engine::SceneObject* made = engine::Instantiate(original);
            if (!made) continue;
            made->Name(WithoutCloneSuffix(made->Name()));
            made->GetTransform().SetParent(parentPack.parent.Get(), true);
            parentPack.callback.Invoke(&made->GetTransform());
        }
    }
}
