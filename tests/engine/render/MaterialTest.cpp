/*
 * Checks how materials find their shader, hold named values and share ownership, and how a JSON
 * asset becomes a material. Shaders come from a lookup by name, and values sit in slots that a
 * name or its integer id can reach. Textures and renderer materials add lifetime rules: who keeps
 * an object alive, and when a renderer swaps the shared material for its own copy. The asset
 * parser builds on all of this and reports failure through a null result and an error text.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

TEST(MaterialTest, BuiltInShaders_IncludeEveryNameTheGameUses) {
    for (const char* name :
         {"Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default", "UI/Default",
          "Unlit/TextureLerp", "Particles/Alpha Blended", "Legacy Shaders/Particles/Additive",
          "Hidden/NOBRILib/Outline/FlatColor", "Hidden/NOBRILib/Outline/Blur", "Hidden/NOBRILib/Outline/Halo"}) {
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    EXPECT_EQ(Shader::Find("Nope/Missing"), nullptr);
    // Transparent shaders may sit at or beyond the transparent queue's start, whereas Standard
    // must be exactly the geometry queue.
    EXPECT_GE(Shader::Find("Unlit/Transparent")->RenderQueue(), RenderQueue::kTransparent);
    EXPECT_EQ(Shader::Find("Standard")->RenderQueue(), RenderQueue::kGeometry);
}

TEST(MaterialTest, Properties_ByNameAndById_AreTheSameSlot) {
    Material m("Unlit/TextureLerp");
    const int lerp = Shader::PropertyToID("_TexLerp");
    EXPECT_EQ(Shader::PropertyToID("_TexLerp"), lerp);
    EXPECT_EQ(Shader::IdToProperty(lerp), "_TexLerp");
    // Naming a property, or using a shader that reads it, does not make it present; the material
    // has it only once a value is set.
    EXPECT_FALSE(m.HasProperty(lerp));
    // Written by name and read by id here, then the other way round for the vector. 0.25 has an
    // exact binary form, so plain equality holds.
    m.SetFloat("_TexLerp", 0.25f);
    EXPECT_EQ(m.GetFloat(lerp), 0.25f);
    m.SetVector(Shader::PropertyToID("_Offsets"), Vector4(1, 2, 0, 0));
    EXPECT_TRUE(m.GetVector("_Offsets") == Vector4(1, 2, 0, 0));
    EXPECT_TRUE(Color::Equals(m.GetColor(), Color::White())) << "unset colours read white";
    m.SetColor(Color::Red());
    EXPECT_TRUE(Color::Equals(m.GetColor("_Color"), Color::Red()));
    Texture2D tex(4, 4);
    m.SetTexture("_SubTex", &tex);
    EXPECT_EQ(m.GetTexture(Shader::PropertyToID("_SubTex")), &tex);
    Material copy(m);
    EXPECT_EQ(copy.GetFloat("_TexLerp"), 0.25f);
    EXPECT_EQ(copy.GetShader(), m.GetShader());
}

TEST(MaterialTest, TextureReference_EmptiesWhenTheTextureGoes) {
    Material m("Unlit/Texture");
    auto tex = std::make_unique<Texture2D>(2, 2);
    // A raw pointer leaves ownership with the caller, so the material must notice the texture's
    // destruction and read null rather than dangle.
    m.MainTexture(tex.get());
    tex.reset();
    EXPECT_EQ(m.MainTexture(), nullptr);
    auto kept = std::make_shared<Texture2D>(2, 2);
    // Passing the shared_ptr itself makes the material a co-owner, so the caller's reset below
    // does not destroy the texture.
    m.SetTexture(Material::kMainTexId(), kept);
    Texture2D* raw = kept.get();
    kept.reset();
    EXPECT_EQ(m.MainTexture(), raw) << "the material keeps a texture it was given to own";
}

TEST(MaterialTest, UnknownShaderName_GivesTheErrorShader_AndAnError) {
    // The capture has to exist before the material, because building the material is what logs the
    // error.
    LogCapture log;
    Material m("No/Such Shader");
    EXPECT_EQ(m.GetShader(), Shader::Find("Hidden/InternalError"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No/Such Shader"));
}

TEST(MaterialTest, RendererMaterial_IsAnOwnCopy_SharedMaterialStaysUntouched) {
    testing::TestEngine engine;
    auto shared = std::make_shared<Material>("Unlit/Color");
    shared->SetColor(Color::Blue());
    auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
    a->SharedMaterial(shared);
    b->SharedMaterial(shared.get());
    // The first call copies the shared material and installs the copy on this renderer. Later
    // calls return that same copy, and SharedMaterial() on this renderer reports it too, while b
    // still points at the original.
    Material* own = a->Material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->Material(), own);
    EXPECT_EQ(a->SharedMaterial(), own);
    own->SetColor(Color::Red());
    EXPECT_TRUE(Color::Equals(shared->GetColor(), Color::Blue()));
    EXPECT_EQ(b->SharedMaterial(), shared.get());
    EXPECT_EQ(own->Name(), "Unlit/Color (Instance)");
}

TEST(MaterialTest, MaterialAsset_ReadsShaderAndValues_AndRejectsBadFiles) {
    Texture2D lookup(2, 2);
    // Stands in for the asset lookup: one known address gives a texture, anything else gives null,
    // which the parser must turn into an error naming the address.
    auto resolve = [&](const std::string& address) -> Texture2D* { return address == "Tex/A" ? &lookup : nullptr; };
    std::string error;
    auto m = ParseMaterialAsset(R"({"shader": "Unlit/TextureLerp", "color": "#FF000080", "renderQueue": 3100,
        "floats": {"_TexLerp": 0.5}, "vectors": {"_Offsets": [1, 2, 0, 0]}, "colors": {"_GlowColor": [0, 1, 0]},
        "textures": {"_SubTex": "Tex/A"}})",
                                resolve, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->GetShader(), Shader::Find("Unlit/TextureLerp"));
    // The last hex pair is alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(m->GetColor().a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(m->RenderQueue(), 3100);
    EXPECT_EQ(m->GetFloat("_TexLerp"), 0.5f);
    EXPECT_TRUE(m->GetVector("_Offsets") == Vector4(1, 2, 0, 0));
    EXPECT_TRUE(Color::Equals(m->GetColor("_GlowColor"), Color::Green()));
    EXPECT_EQ(m->GetTexture("_SubTex"), &lookup);

    struct Bad {
        const char* json;
        // A fragment the error text must contain, so wording around it may change freely.
        const char* message;
    };
    // Covers malformed JSON, a missing or unknown shader, wrong value types, an unresolved
    // texture, an unknown key and wrong lengths. The two numeric cases are valid JSON but
    // overflow: 1e39 is above the float maximum of about 3.4e38, and 3000000000 is above the
    // 32-bit maximum of 2147483647.
    const Bad bad[] = {
        {"not json", "JSON object"},
        {R"({"color": [1, 1, 1]})", "\"shader\""},
        {R"({"shader": "Missing/One"})", "Missing/One"},
        {R"({"shader": "Standard", "color": [1, "x", 1]})", "\"color\""},
        {R"({"shader": "Standard", "floats": {"_A": "one"}})", "_A"},
        {R"({"shader": "Standard", "textures": {"_MainTex": "Tex/Missing"}})", "Tex/Missing"},
        {R"({"shader": "Standard", "shininess": 3})", "shininess"},
        {R"({"shader": "Standard", "vectors": {"_V": [1, 2]}})", "\"vectors\": \"_V\": expected an array of 4 numbers"},
        {R"({"shader": "Standard", "floats": {"_F": 1e39}})",
         "\"floats\": \"_F\": expected a number in the float range"},
        {R"({"shader": "Standard", "renderQueue": 3000000000})", "\"renderQueue\": expected a 32-bit integer"},
    };
    for (const auto& b : bad) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(ParseMaterialAsset(b.json, resolve, error)) << b.json;
        EXPECT_NE(error.find(b.message), std::string::npos) << b.json << " -> " << error;
    }
}

}  // namespace
}  // namespace engine
