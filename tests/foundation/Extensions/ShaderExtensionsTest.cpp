/*
 * Checks that a material made from a shader uses that very shader and is marked hidden.
 */
#include "foundation/Extensions/ShaderExtensions.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ShaderExtensionsTest, CreateHiddenMaterialUsesTheShaderAndIsHidden) {
    engine::testing::TestEngine test;
    Shader* shader = Shader::Find("Unlit/Color");
    // Stops here if the lookup fails, because the pointer is dereferenced next.
    ASSERT_NE(shader, nullptr);
    auto material = ShaderExtensions::CreateHiddenMaterial(*shader);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_TRUE(material->Hidden());
}

}  // namespace
