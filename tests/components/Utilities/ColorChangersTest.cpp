/*
 * Covers three components that change how things are drawn over time: a cross fade between two
 * textures in a material, a colour fade over the sprite renderers below an object, and a copy of
 * editable colours into a renderer's materials. Fades are checked at their first step, midway and
 * after the end. A large part concerns interruption: a second change, disabling, an inactive
 * object or an immediate change each decide differently whether the end step and the callback
 * still happen.
 */
#include "components/Utilities/CustomFadeMaterial.h"
#include "components/Utilities/MaterialColorChanger.h"
#include "components/Utilities/SpriteColorChanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Rounding from interpolation is allowed for, but the tolerance hides differences below 1e-5; a
// finer check needs its own comparison.
void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

SceneObject* Child(SceneObject* parent, const char* name) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

class CustomFadeMaterialTest : public ::testing::Test {
protected:
    // Starts from a known state: the old sprite is shown, its texture is the main one and the
    // blend is 0.
    CustomFadeMaterialTest() {
        oldTexture = std::make_shared<Texture2D>(2, 2);
        newTexture = std::make_shared<Texture2D>(2, 2);
        otherTexture = std::make_shared<Texture2D>(2, 2);
        oldSprite = Sprite::Create(oldTexture, Rect(0, 0, 2, 2), {0.5f, 0.5f});
        newSprite = Sprite::Create(newTexture, Rect(0, 0, 2, 2), {0.5f, 0.5f});
        otherSprite = Sprite::Create(otherTexture, Rect(0, 0, 2, 2), {0.5f, 0.5f});
        object = SceneObject::Create("Picture");
        renderer = object->AddComponent<SpriteRenderer>();
        renderer->Sprite(oldSprite.get());
        fade = object->AddComponent<CustomFadeMaterial>();
        // Taken after the fade component was added, so the tests look at the very material it
        // drives.
        material = fade->DrivenMaterial();
        material->SetTexture("_MainTex", oldTexture.get());
        material->SetFloat("_TexLerp", 0);
    }

    float Lerp() const { return material->GetFloat("_TexLerp"); }

    engine::testing::TestEngine test{0.1f};
    // The fixture owns textures and sprites for the whole test, since the material and the
    // renderer are handed raw pointers.
    std::shared_ptr<Texture2D> oldTexture, newTexture, otherTexture;
    std::shared_ptr<Sprite> oldSprite, newSprite, otherSprite;
    SceneObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    CustomFadeMaterial* fade = nullptr;
    Material* material = nullptr;
};

TEST_F(CustomFadeMaterialTest, TheSpriteRendererWinsAndItsOwnMaterialIsDriven) {
    SceneObject* both = SceneObject::Create("Both");
    // The Image is added first, so the choice of the sprite renderer does not come from the order
    // of the components.
    both->AddComponent<Image>();
    auto* r = both->AddComponent<SpriteRenderer>();
    auto* f = both->AddComponent<CustomFadeMaterial>();
    EXPECT_EQ(f->DrivenMaterial(), r->Material());

    SceneObject* ui = SceneObject::Create("Ui");
    auto* image = ui->AddComponent<Image>();
    EXPECT_EQ(ui->AddComponent<CustomFadeMaterial>()->DrivenMaterial(), image->Material());
}

TEST_F(CustomFadeMaterialTest, ACrossFadeBlendsUpThenSwapsTheMainTextureAndCallsBack) {
    int called = 0;
    fade->Change(newSprite.get(), 0.4f, [&] { ++called; });
    EXPECT_EQ(material->GetTexture("_SubTex"), newTexture.get());
    EXPECT_FLOAT_EQ(Lerp(), 0.0f);
    // 0.2 s of 0.4 s gives a blend of 0.5, with the main texture still the old one until the end.
    test.RunFrames(2);
    EXPECT_NEAR(Lerp(), 0.5f, 1e-5f);
    EXPECT_EQ(material->GetTexture("_MainTex"), oldTexture.get());
    // Five frames in total, one more than the fade needs. By then the new texture has become the
    // main one and the blend is back at 0, ready for the next change.
    test.RunFrames(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(material->GetTexture("_MainTex"), newTexture.get());
    EXPECT_FLOAT_EQ(Lerp(), 0.0f);
    EXPECT_EQ(renderer->Sprite(), newSprite.get());
}

TEST_F(CustomFadeMaterialTest, ASecondChangeContinuesFromTheCurrentBlendAndDropsTheFirstCallback) {
    int first = 0, second = 0;
    fade->Change(newSprite.get(), 0.4f, [&] { ++first; });
    test.RunFrames(2);
    fade->Change(otherSprite.get(), 1.0f, [&] { ++second; });
    EXPECT_NEAR(Lerp(), 0.5f, 1e-5f) << "the step at 0 keeps the blend reached";
    test.RunFrame();
    // The second fade runs from the blend reached, 0.5, up to 1 over ten frames, so one frame adds
    // 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(Lerp(), 0.55f, 1e-5f);
    // 1.3 s have now passed since the second change, enough for both fades; the replaced callback
    // must still be at 0.
    test.RunFrames(12);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(material->GetTexture("_MainTex"), otherTexture.get());
}

TEST_F(CustomFadeMaterialTest, DisablingMidwayFinishesInTheFinalState) {
    int called = 0;
    fade->Change(newSprite.get(), 1.0f, [&] { ++called; });
    test.RunFrames(3);
    // Disabling completes a fade that is under way within the call: texture, blend, sprite and
    // callback are all settled before it returns.
    fade->Enabled(false);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(material->GetTexture("_MainTex"), newTexture.get());
    EXPECT_FLOAT_EQ(Lerp(), 0.0f);
    EXPECT_EQ(renderer->Sprite(), newSprite.get());
    test.RunFrames(12);
    EXPECT_EQ(called, 1);
    // Switching on and off again must not repeat the completion, which was used up the first time.
    fade->Enabled(true);
    fade->Enabled(false);
    EXPECT_EQ(called, 1) << "nothing pending any more";
}

TEST_F(CustomFadeMaterialTest, OnAnInactiveObjectTheSwapAndCallbackHappenWithinTheCall) {
    // With the object inactive the fade is not spread over frames, so a caller waiting for the
    // callback gets it immediately.
    object->SetActive(false);
    int called = 0;
    fade->Change(newSprite.get(), 1.0f, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(material->GetTexture("_MainTex"), newTexture.get());
    EXPECT_EQ(material->GetTexture("_SubTex"), newTexture.get());
    EXPECT_EQ(renderer->Sprite(), newSprite.get());
}

TEST_F(CustomFadeMaterialTest, ChangeImmidiateStopsTheFadeWithoutItsEndStep) {
    int called = 0;
    fade->Change(newSprite.get(), 1.0f, [&] { ++called; });
    test.RunFrames(3);
    fade->ChangeImmidiate(otherSprite.get());
    EXPECT_EQ(material->GetTexture("_MainTex"), otherTexture.get());
    // Three of ten frames had passed. The immediate change replaces the main texture but does not
    // reset the blend.
    EXPECT_NEAR(Lerp(), 0.3f, 1e-5f) << "the blend is left as it is";
    test.RunFrames(12);
    // Had the stopped fade stayed pending, disabling would complete it here, calling back and
    // putting the new texture over the other one.
    fade->Enabled(false);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(material->GetTexture("_MainTex"), otherTexture.get());
}

TEST(SpriteColorChangerTest, ChangesOnlyTheRenderersBelowAndFadesFromEachOwnColour) {
    engine::testing::TestEngine test{0.1f};
    SceneObject* root = SceneObject::Create("Root");
    auto* own = root->AddComponent<SpriteRenderer>();
    auto* a = Child(root, "A")->AddComponent<SpriteRenderer>();
    // B sits below A, so the fade has to reach grandchildren as well as direct children.
    auto* b = Child(a->GetSceneObject(), "B")->AddComponent<SpriteRenderer>();
    a->Color(Color(1, 1, 1, 1));
    b->Color(Color(0, 0, 0, 0));
    auto* changer = root->AddComponent<SpriteColorChanger>();

    int called = 0;
    changer->ChangeColorFade(Color(0.5f, 0.5f, 0.5f, 0.5f), 1.0f, [&] { ++called; });
    ExpectColor(a->Color(), Color(1, 1, 1, 1), "step 0 at once");
    test.RunFrames(5);
    // Both head for 0.5 from their own start: after 0.5 s of 1 s, A is halfway down from 1 at 0.75
    // and B halfway up from 0 at 0.25.
    ExpectColor(a->Color(), Color(0.75f, 0.75f, 0.75f, 0.75f), "a halfway");
    ExpectColor(b->Color(), Color(0.25f, 0.25f, 0.25f, 0.25f), "b halfway");
    test.RunFrames(6);
    EXPECT_EQ(called, 1);
    ExpectColor(b->Color(), Color(0.5f, 0.5f, 0.5f, 0.5f), "b at the end");
    ExpectColor(own->Color(), Color::White(), "its own renderer untouched");

    changer->ChangeColorFade(Color::Black(), 1.0f, [&] { ++called; });
    test.RunFrames(2);
    // Setting a colour directly has to stop the running fade, or its later steps would paint over
    // the red.
    changer->ChangeColor(Color::Red());
    test.RunFrames(12);
    EXPECT_EQ(called, 1) << "an interrupted fade never calls back";
    ExpectColor(a->Color(), Color::Red(), "set at once");
    ExpectColor(own->Color(), Color::White(), "its own renderer untouched");
}

TEST(SpriteColorChangerTest, ARendererDestroyedDuringTheFadeIsSkipped) {
    engine::testing::TestEngine test{0.1f};
    SceneObject* root = SceneObject::Create("Root");
    auto* a = Child(root, "A")->AddComponent<SpriteRenderer>();
    auto* b = Child(root, "B")->AddComponent<SpriteRenderer>();
    auto* changer = root->AddComponent<SpriteColorChanger>();
    changer->ChangeColorFade(Color::Black(), 0.5f);
    // Happens after the fade has started with both renderers, so its later steps meet one that no
    // longer exists. They must pass over it and still bring B to black.
    Destroy(a->GetSceneObject());
    test.RunFrames(6);
    ExpectColor(b->Color(), Color::Black(), "the other one still fades");
}

class MaterialColorChangerTest : public ::testing::Test {
protected:
    // Returns the renderer on an inactive object, so a test can set the changer's colours before
    // activation. The fixture keeps the materials alive, as the renderer's list holds raw
    // pointers.
    MeshRenderer* MakeRenderer(int materialCount, const Color& initial) {
        SceneObject* o = SceneObject::Create("Mesh");
        o->SetActive(false);
        o->AddComponent<MeshFilter>();
        auto* r = o->AddComponent<MeshRenderer>();
        for (int i = 0; i < materialCount; ++i) {
            shared.push_back(std::make_shared<Material>("Standard"));
            shared.back()->SetColor(initial);
        }
        std::vector<Material*> list;
        // Takes just the materials added by this call, the last ones in the vector. Their
        // addresses stay valid when the vector grows, because it moves the shared_ptrs and not the
        // materials.
        for (size_t i = shared.size() - materialCount; i < shared.size(); ++i) list.push_back(shared[i].get());
        r->SharedMaterials(list);
        return r;
    }

    engine::testing::TestEngine test{0.1f};
    std::vector<std::shared_ptr<Material>> shared;
};

TEST_F(MaterialColorChangerTest, AppliesEditorColoursThatDifferAndThenOnlyChanges) {
    MeshRenderer* r = MakeRenderer(3, Color::White());
    auto* changer = r->GetSceneObject()->AddComponent<MaterialColorChanger>();
    // color1 to color3 belong to materials 0 to 2, so this one concerns m[1].
    changer->color2 = Color::Red();
    r->GetSceneObject()->SetActive(true);
    test.RunFrame();
    // These are the renderer's own instances, distinct from the shared ones, which is why
    // shared[1] stays white while m[1] turns red.
    std::vector<Material*> m = r->Materials();
    ExpectColor(m[0]->GetColor(), Color::White(), "unchanged");
    ExpectColor(m[1]->GetColor(), Color::Red(), "differed at start");
    ExpectColor(shared[1]->GetColor(), Color::White(), "the shared asset stays");

    // Changed behind the changer's back. It compares color2 with the value it last saw, not with
    // the material, so the blue survives.
    m[1]->SetColor(Color::Blue());
    test.RunFrame();
    ExpectColor(m[1]->GetColor(), Color::Blue(), "no change of color2, no write");

    changer->color3 = Color(0, 1, 0, 1);
    changer->color1 = Color(1, 1, 1, 1.0f - 1e-6f);
    test.RunFrame();
    ExpectColor(m[2]->GetColor(), Color(0, 1, 0, 1), "changed");
    // The alpha of 1 - 1e-6 counts as equal to 1 and is not written. EXPECT_FLOAT_EQ allows 4 ULPs
    // and would notice the write, about 17 ULPs away; ExpectColor with its 1e-5 would not.
    EXPECT_FLOAT_EQ(m[0]->GetColor().a, 1.0f) << "below the colour inequality";
}

TEST_F(MaterialColorChangerTest, AColourWithoutItsMaterialIsNeverApplied) {
    MeshRenderer* r = MakeRenderer(1, Color::White());
    auto* changer = r->GetSceneObject()->AddComponent<MaterialColorChanger>();
    r->GetSceneObject()->SetActive(true);
    test.RunFrame();
    // The renderer has one material, so indices 1 and 2 do not exist. The changes must be skipped
    // without adding materials, touching material 0 or logging an error.
    changer->color2 = Color::Red();
    changer->color3 = Color::Red();
    test.RunFrames(2);
    EXPECT_EQ(r->Materials().size(), 1u);
    ExpectColor(r->Materials()[0]->GetColor(), Color::White(), "material 0 untouched");
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace
