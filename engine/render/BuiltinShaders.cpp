/*
 * Holds the GLSL of the built-in shaders and pairs it with render state in a list of Shader::Desc.
 * Mesh shaders are assembled from a transform prefix, chosen by render queue, and a shared vertex
 * body; full-target passes use the blit vertex shader instead. The two prefixes define the same
 * three macros, OBJECT_TO_WORLD, NORMAL_MATRIX and TINT, which are all the shared body knows of
 * the transform. Fragment inputs have to match the names and types that the chosen vertex shader
 * writes, or the program will not link.
 */
#include "engine/render/detail/BuiltinShaders.h"

#include <string>

namespace engine::detail {
namespace {

// Every program sees the same attribute slots (see VertexSlot) and the same frame uniforms; material
// properties are uniforms named like the properties ("_Color", "_MainTex"). Mesh shaders that draw in an opaque
// queue take the object's transform and tint as attributes, so that one instanced draw can draw many objects; the
// others (transparent ones are drawn back to front, one draw each) take the transform as uniforms, for which the
// software driver compiles less code.
// The transform's bottom row, always (0, 0, 0, 1), carries the tint (see InstanceData).
constexpr const char* kInstancedTransform = R"(#version 330 core
layout(location = 5) in mat4 a_ObjectToWorld;
layout(location = 9) in mat3 a_NormalMatrix;
mat4 ObjectToWorld() {
    return mat4(vec4(a_ObjectToWorld[0].xyz, 0.0), vec4(a_ObjectToWorld[1].xyz, 0.0),
                vec4(a_ObjectToWorld[2].xyz, 0.0), vec4(a_ObjectToWorld[3].xyz, 1.0));
}
#define OBJECT_TO_WORLD ObjectToWorld()
#define NORMAL_MATRIX a_NormalMatrix
#define TINT vec4(a_ObjectToWorld[0].w, a_ObjectToWorld[1].w, a_ObjectToWorld[2].w, a_ObjectToWorld[3].w)
)";

// Must define the same macros as kInstancedTransform, since kMeshVertex is compiled behind either.
// The tint is fixed to white, so multiplying by it changes nothing.
constexpr const char* kSingleTransform = R"(#version 330 core
uniform mat4 u_ObjectToWorld;
uniform mat3 u_NormalMatrix;
#define OBJECT_TO_WORLD u_ObjectToWorld
#define NORMAL_MATRIX u_NormalMatrix
#define TINT vec4(1.0)
)";

// Has no #version line because it is appended to a prefix that opens with one, and GLSL wants that
// directive first. _MainTex_ST holds the scale in xy and the offset in zw: with (2, 2, 0.5, 0) the
// UV (0.25, 0.5) becomes (1, 1).
constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MatrixVP;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Normal;
flat out vec4 v_Tint;
void main() {
    vec4 world = OBJECT_TO_WORLD * vec4(a_Position, 1.0);
    gl_Position = u_MatrixVP * world;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    // The tint is the same over a triangle: with the vertex colour it takes one interpolant less to set up.
    v_Color = a_Color * TINT;
    v_Normal = NORMAL_MATRIX * a_Normal;
    v_Tint = TINT;
}
)";

// Full-target quads: positions are already in normalised device coordinates.
constexpr const char* kBlitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
    v_UV = a_UV;
    v_Color = a_Color;
}
)";

// Ambient plus diffuse light: with ambient 0.2, white light and a dot product of 0.5 the albedo is
// scaled by 0.7, and surfaces turned away keep the ambient part alone. The normal is normalised
// again because interpolation can shorten it; u_LightDir is used as it is, so it has to be a unit
// vector pointing towards the light. Alpha is not lit.
constexpr const char* kLitFragment = R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Normal;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    float lambert = max(dot(n, u_LightDir), 0.0);
    o_Color = vec4(albedo.rgb * (u_Ambient.rgb + u_LightColor.rgb * lambert), albedo.a);
}
)";

// Reads v_Tint rather than v_Color, so colours stored in the mesh vertices have no effect.
constexpr const char* kColorFragment = R"(#version 330 core
flat in vec4 v_Tint;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Tint; }
)";

// v_Color already contains the tint, so multiplying by v_Tint here would apply it twice.
constexpr const char* kTextureFragment = R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Color; }
)";

// Works like kTextureFragment except that the colour property is _TintColor; _Color is not read.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _TintColor * v_Color; }
)";

// Both textures are sampled at one UV, already scaled by _MainTex_ST. With _TexLerp at 0.25,
// texels of 0.8 and 0.4 mix to 0.7; the clamp keeps values outside 0 to 1 from extrapolating.
constexpr const char* kTextureLerpFragment = R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _SubTex;
uniform float _TexLerp;
out vec4 o_Color;
void main() {
    vec4 a = texture(_MainTex, v_UV);
    vec4 b = texture(_SubTex, v_UV);
    o_Color = mix(a, b, clamp(_TexLerp, 0.0, 1.0)) * _Color * v_Color;
}
)";

// Copies texels unchanged; the vertex colour that kBlitVertex passes on is ignored.
constexpr const char* kBlitFragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

constexpr const char* kGuiFragment = R"(#version 330 core
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color; }
)";

constexpr const char* kErrorFragment = R"(#version 330 core
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Fills a mask with 1 in each channel; kHaloFragment reads its masks from red alone.
constexpr const char* kFlatWhiteFragment = R"(#version 330 core
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
)";

// Nine taps along _Offsets (in texels), gaussian weights.
constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Offsets;
out vec4 o_Color;
void main() {
    const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540540, 0.0162162);
    vec2 step = _Offsets.xy * _MainTex_TexelSize.xy;
    vec4 sum = texture(_MainTex, v_UV) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, v_UV + step * float(i)) * w[i];
        sum += texture(_MainTex, v_UV - step * float(i)) * w[i];
    }
    o_Color = sum;
}
)";

// The blurred mask spreads past the objects; the sharp mask cuts the inside away unless _CutOut keeps it.
constexpr const char* kHaloFragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform vec4 _GlowColor;
uniform float _CutOut;
out vec4 o_Color;
void main() {
    float glow = texture(_MainTex, v_UV).r;
    float inside = texture(_GlowTex, v_UV).r;
    float a = clamp(glow - inside * (1.0 - _CutOut), 0.0, 1.0);
    o_Color = vec4(_GlowColor.rgb, _GlowColor.a * a);
}
)";

Shader::Desc Make(std::string name, const char* vs, const char* fs, int queue, BlendMode blend, bool zWrite,
                  CullMode cull, std::string renderType, bool zTest = true) {
    Shader::Desc d;
    d.name = std::move(name);
    d.vertex = vs;
    d.fragment = fs;
    d.queue = queue;
    d.blend = blend;
    d.zWrite = zWrite;
    d.zTest = zTest;
    d.cull = cull;
    d.renderType = std::move(renderType);
    return d;
}

/// A shader drawing meshes, instanced when it draws in an opaque queue.
Shader::Desc MakeMesh(std::string name, const char* fs, int queue, BlendMode blend, bool zWrite, CullMode cull,
                      std::string renderType) {
    // The vertex source is left empty until the queue has decided which prefix it needs.
    Shader::Desc d = Make(std::move(name), "", fs, queue, blend, zWrite, cull, std::move(renderType));
    // The queue alone decides, not the blend mode, so moving a shader past kOpaqueLast also
    // switches its transform from attributes to uniforms.
    d.instanced = queue <= RenderQueue::kOpaqueLast;
    d.vertex = std::string(d.instanced ? kInstancedTransform : kSingleTransform) + kMeshVertex;
    return d;
}

}  // namespace

std::vector<Shader::Desc> BuiltinShaderDescs() {
    using Q = int;
    const Q geo = RenderQueue::kGeometry;
    const Q tr = RenderQueue::kTransparent;
    std::vector<Shader::Desc> d;
    for (const char* n : {"Standard", "Legacy Shaders/Diffuse", "Diffuse"}) {
        d.push_back(MakeMesh(n, kLitFragment, geo, BlendMode::Opaque, true, CullMode::Back, "Opaque"));
    }
    // Transparent entries test depth but do not write it, so that one surface does not hide
    // another blended later.
    for (const char* n : {"Legacy Shaders/Transparent/Diffuse", "Transparent/Diffuse"}) {
        d.push_back(MakeMesh(n, kLitFragment, tr, BlendMode::Alpha, false, CullMode::Back, "Transparent"));
    }
    d.push_back(MakeMesh("Unlit/Color", kColorFragment, geo, BlendMode::Opaque, true, CullMode::Back, "Opaque"));
    d.push_back(MakeMesh("Unlit/Texture", kTextureFragment, geo, BlendMode::Opaque, true, CullMode::Back, "Opaque"));
    d.push_back(
        MakeMesh("Unlit/Transparent", kTextureFragment, tr, BlendMode::Alpha, false, CullMode::Back, "Transparent"));
    // Differs from Unlit/Transparent in culling: both faces are drawn.
    d.push_back(MakeMesh("Unlit/Transparent Color", kTextureFragment, tr, BlendMode::Alpha, false, CullMode::Off,
                         "Transparent"));
    d.push_back(
        MakeMesh("Unlit/TextureLerp", kTextureLerpFragment, tr, BlendMode::Alpha, false, CullMode::Off, "Transparent"));
    for (const char* n : {"Sprites/Default", "UI/Default"}) {
        d.push_back(MakeMesh(n, kTextureFragment, tr, BlendMode::Alpha, false, CullMode::Off, "Transparent"));
    }
    for (const char* n : {"Particles/Alpha Blended", "Legacy Shaders/Particles/Alpha Blended"}) {
        d.push_back(MakeMesh(n, kParticleFragment, tr, BlendMode::Alpha, false, CullMode::Off, "Transparent"));
    }
    for (const char* n : {"Particles/Additive", "Legacy Shaders/Particles/Additive"}) {
        d.push_back(MakeMesh(n, kParticleFragment, tr, BlendMode::Additive, false, CullMode::Off, "Transparent"));
    }
    // Goes through MakeMesh, so the magenta appears in the object's own place and shape.
    d.push_back(
        MakeMesh("Hidden/InternalError", kErrorFragment, geo, BlendMode::Opaque, true, CullMode::Back, "Opaque"));
    // Replaces the target's pixels: no blending, and depth is neither tested nor written.
    d.push_back(Make("Hidden/BlitCopy", kBlitVertex, kBlitFragment, tr, BlendMode::Opaque, false, CullMode::Off,
                     "Opaque", false));
    d.push_back(Make("Hidden/Internal-GUITexture", kBlitVertex, kGuiFragment, RenderQueue::kOverlay, BlendMode::Alpha,
                     false, CullMode::Off, "Overlay", false));
    d.push_back(MakeMesh("Hidden/NOBRILib/Outline/FlatColor", kFlatWhiteFragment, geo, BlendMode::Opaque, true,
                         CullMode::Back, ""));
    // The nine weights add up to about 1 (0.2270270 + 2 * 0.3864864), so overall brightness is
    // kept. A pass blurs along _Offsets only, so blurring in two directions takes two passes.
    d.push_back(Make("Hidden/NOBRILib/Outline/Blur", kBlitVertex, kBlurFragment, tr, BlendMode::Opaque, false,
                     CullMode::Off, "", false));
    // With a glow of 0.6 and an opaque _GlowColor, a pixel outside the objects gets alpha 0.6.
    // Inside, where the sharp mask is 1, _CutOut 0 gives 0.6 - 1, clamped to 0, while _CutOut 1
    // leaves 0.6.
    d.push_back(Make("Hidden/NOBRILib/Outline/Halo", kBlitVertex, kHaloFragment, tr, BlendMode::Alpha, false,
                     CullMode::Off, "", false));
    return d;
}

}  // namespace engine::detail
