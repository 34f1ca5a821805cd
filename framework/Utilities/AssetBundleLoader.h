#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class AssetLoader;

/// When created, puts sprites of built-in resource groups onto configured targets and instantiates configured
/// templates under configured parents. Problems (a missing target component, a missing template) are logged
/// and skipped, so the rest of the set-up still happens.
class AssetBundleLoader : public engine::Behaviour {
    ENGINE_TYPE_NAME("AssetBundleLoader")
public:
    enum class TargetAssetType { Image = 0, SpriteRenderer = 1 };

    /// Raised with the transform of each new instance.
    class CallBackEvent : public engine::BindableEvent<engine::Transform*> {};

    struct AssetBundleLoadPack {
        std::string assetName;
        std::vector<engine::Ptr<engine::SceneObject>> targetObjects = std::vector<engine::Ptr<engine::SceneObject>>(1);
        TargetAssetType targetAssetType = TargetAssetType::Image;
    };
    struct AssetBundleParentPack {
        engine::Ptr<engine::Transform> parent;
        CallBackEvent callback;
    };
    struct AssetBundleTemplatePack {
        std::string assetName;
        std::vector<AssetBundleParentPack> parentPack;
    };
    struct AssetBundleInfo {
        std::string assetBundlePath;
        std::vector<AssetBundleLoadPack> loadPacks = std::vector<AssetBundleLoadPack>(1);
        std::vector<AssetBundleTemplatePack> templatePacks;
    };

    std::vector<AssetBundleInfo> assetBundleInfos = std::vector<AssetBundleInfo>(1);

    void Wake() override;

private:
    void Apply(AssetBundleInfo& info, const AssetLoader& loader);
};
