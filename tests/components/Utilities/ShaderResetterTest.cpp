/*
 * Checks a component that swaps the shaders of listed renderers and images when it is enabled and
 * then removes itself. A helper builds the targets, another builds a configured resetter, and the
 * tests look at the materials at once and at the component's removal one frame later.
 */
#include "components/Utilities/ShaderResetter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Covers three material situations: a renderer with a shared material, an image with no material
// assigned, and an image with its own. Both materials start on Unlit/Color, so a change of shader
// is visible. Build it after the engine, since the constructor creates scene objects.
struct Targets {
    std::shared_ptr<Material> shared = std::make_shared<Material>("Unlit/Color");
    MeshRenderer* renderer;
    Image* plainImage;
    Image* ownImage;
    std::shared_ptr<Material> imageMaterial = std::make_shared<Material>("Unlit/Color");

    Targets() {
        SceneObject* object = SceneObject::Create("Mesh");
        object->AddComponent<MeshFilter>();
        renderer = object->AddComponent<MeshRenderer>();
        renderer->SharedMaterial(shared);
        plainImage = SceneObject::Create("Plain")->AddComponent<Image>();
        ownImage = SceneObject::Create("Own")->AddComponent<Image>();
        ownImage->Material(imageMaterial);
    }
};

// The object is inactive until both fields are set, because activation is what starts the work.
// The returned component is gone after the next frame, so callers wrap it in a Ptr rather than
// keep the raw pointer.
ShaderResetter* MakeResetter(bool reseted, std::vector<ShaderResetter::ResetTarget> targets) {
    SceneObject* object = SceneObject::Create("Resetter");
    object->SetActive(false);
    auto* resetter = object->AddComponent<ShaderResetter>();
    resetter->reseted = reseted;
    resetter->resetTargets = std::move(targets);
    object->SetActive(true);
    return resetter;
}

TEST(ShaderResetterTest, AssignsFoundShadersWarnsOncePerMissingOneAndRemovesItself) {
    engine::testing::TestEngine test;
    Targets t;
    // Two of the three names do not exist, which gives the two warnings below. The valid entry
    // sits between them, so a missing shader must not stop the entries that follow it.
    Ptr<ShaderResetter> resetter(MakeResetter(
        false, {{"Missing/One", {Ptr<Renderer>(t.renderer)}, {}},
                {"Unlit/Texture", {Ptr<Renderer>(t.renderer)}, {Ptr<Image>(t.plainImage), Ptr<Image>(t.ownImage)}},
                {"Missing/Two", {}, {}}}));
    EXPECT_EQ(t.shared->GetShader(), Shader::Find("Unlit/Texture"));
    EXPECT_EQ(t.imageMaterial->GetShader(), Shader::Find("Unlit/Texture"));
    // The image without a material ends up with the new shader while the UI default keeps its old
    // one, so the image must have received a material of its own.
    EXPECT_EQ(t.plainImage->Material()->GetShader(), Shader::Find("Unlit/Texture"));
    EXPECT_NE(Graphic::DefaultMaterial()->GetShader(), Shader::Find("Unlit/Texture"))
        << "the shared UI default stays as it was";
    EXPECT_EQ(test.Logs().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "Missing/One not exists shader."));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "Missing/Two not exists shader."));
    test.RunFrame();
    EXPECT_FALSE(resetter);
}

TEST(ShaderResetterTest, AnAlreadyResetCopyOnlyRemovesItself) {
    engine::testing::TestEngine test;
    Targets t;
    // With the flag already true, the valid Unlit/Texture entry is ignored and the renderer keeps
    // Unlit/Color.
    Ptr<ShaderResetter> resetter(MakeResetter(true, {{"Unlit/Texture", {Ptr<Renderer>(t.renderer)}, {}}}));
    EXPECT_EQ(t.shared->GetShader(), Shader::Find("Unlit/Color"));
    test.RunFrame();
    EXPECT_FALSE(resetter);
}

}  // namespace
