/*
 * Looks up shaders by name and sets them again on the materials of listed renderers and images.
 * Wake does this unless reseted is already true, then removes the component. Reset can also be
 * called directly, and it marks the work as done.
 */
#include "components/Utilities/ShaderResetter.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

const bool kTargetRegistered = engine::TypeBuilder<ShaderResetter::ResetTarget>("ShaderResetter.ResetTarget")
                                   .Field("shaderName", &ShaderResetter::ResetTarget::shaderName)
                                   .Field("renderers", &ShaderResetter::ResetTarget::renderers)
                                   .Field("images", &ShaderResetter::ResetTarget::images)
                                   .Done();

const bool kRegistered = engine::TypeBuilder<ShaderResetter, engine::Behaviour>(ShaderResetter::kTypeName)
                             .Field("resetTargets", &ShaderResetter::resetTargets)
                             .Field("reseted", &ShaderResetter::reseted)
                             .Done();

}  // namespace

void ShaderResetter::Wake() {
    if (!reseted) Reset();
    // Destroys the component alone; the object it sits on stays.
    engine::Destroy(this);
}

void ShaderResetter::Reset() {
    for (const auto& target : resetTargets) {
        engine::Shader* shader = engine::Shader::Find(target.shaderName);
        if (!shader) {
            engine::Log::Warning(target.shaderName + " not exists shader.");
            // A name that is not found skips just this target; the later ones are still handled.
            continue;
        }
        for (const auto& renderer : target.renderers) {
            if (!renderer) continue;
            // This is the shared material, so the change shows on all renderers using it.
            if (engine::Material* material = renderer->SharedMaterial()) material->SetShader(shader);
        }
        for (const auto& image : target.images) {
            if (!image) continue;
            engine::Material* material = image->Material();
            // An image without a material of its own draws with the shared UI default; changing that would
            // change every image, so this one gets its own copy.
            if (!material || material == engine::Graphic::DefaultMaterial()) {
                // Copying the default keeps its other settings, while an image with no material at
                // all starts from a new one built on the shader.
                auto own = material ? std::make_shared<engine::Material>(*material)
                                    : std::make_shared<engine::Material>(shader);
                own->SetShader(shader);
                image->Material(std::move(own));
                continue;
            }
            // Here the image already has a material other than the default, which is changed in
            // place.
            material->SetShader(shader);
        }
    }
    // Set even when some shaders were not found, so a later Wake does not try again.
    reseted = true;
}
