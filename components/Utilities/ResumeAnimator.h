#pragma once

#include "components/SomethingTo/AnimatorParameter.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <optional>
#include <vector>

/// Keeps an animator's states and listed parameters across disabling: saved on request, restored on every enable.
class ResumeAnimator : public engine::Behaviour {
    ENGINE_TYPE_NAME("ResumeAnimator")

public:
    struct LayerInfo {
        int nameHash = 0;
        float time = 0;
    };

    /// Records every layer's current state and the listed parameters.
    void Save();
    /// Plays the recorded states and writes back the recorded parameters.
    void Restore();
    /// Save() on every ResumeAnimator of target and its active descendants; call before disabling a hierarchy.
    static void RestoreAnimator(engine::SceneObject& target);

    const std::vector<LayerInfo>& Layers() const { return layerInfo; }
    /// Null until the first save with a parameter asset.
    const std::optional<std::vector<std::any>>& Parameters() const { return parameters; }

    void Wake() override;
    void OnEnable() override;

    engine::Ptr<AnimatorParameter> parameter;

private:
    engine::Ptr<engine::Animator> anim;
    std::vector<LayerInfo> layerInfo;
    std::optional<std::vector<std::any>> parameters;
};
