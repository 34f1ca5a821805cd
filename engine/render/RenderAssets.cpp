/*
 * Turns the bytes of texture, material and sprite assets into engine objects, reporting each
 * failure as a null asset with a message. The loaders for the three kinds are registered during
 * static initialisation, and the content system then calls them with an AssetSource. Materials and
 * sprites name textures by address, so their loaders call back into Content and wait for those
 * loads. The handles gathered on the way sit in a shared Holds that the finished asset's deleter
 * owns, which keeps the textures loaded for as long as the asset lives.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentLoaders.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A value read as a field of its type is; `error` says which key and what was wrong.
template <class T>
bool Read(const Json& j, T& out, const std::string& what, std::string& error) {
    return ReadContentValue(j, out, [&](const std::string& problem) { error = what + ": " + problem; });
}

// Textures a loaded material or sprite uses stay loaded until the asset goes.
struct Holds {
    std::vector<AssetHandle> handles;
    ~Holds() {
        for (auto& h : handles) h.Release();
    }
};

Texture2D* LoadTexture(const std::string& address, Holds& holds) {
    AssetHandle h = Content::Load(address, "texture");
    // Blocks until the load ends. The cast gives null both for a failed load and for an asset that
    // is not a Texture2D, so callers need a single check.
    auto* t = dynamic_cast<Texture2D*>(h.WaitForCompletion());
    // Kept even when the texture is null, so that each Load is paired with the Release in ~Holds.
    holds.handles.push_back(h);
    return t;
}

AssetLoadResult LoadTextureAsset(const AssetSource& src) {
    std::string error;
    auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(src.bytes.data()), src.bytes.size());
    auto t = DecodeTextureAsset(bytes, error);
    if (!t) return {nullptr, error};
    t->Name(src.address);
    return {t, {}};
}

AssetLoadResult LoadMaterialAsset(const AssetSource& src) {
    auto holds = std::make_shared<Holds>();
    std::string error;
    // The callback borrows `holds` by reference, which is enough because it is only called during
    // the parse. If parsing fails halfway, leaving this function releases the textures loaded so
    // far.
    auto m = ParseMaterialAsset(
        src.bytes, [&](const std::string& address) { return LoadTexture(address, *holds); }, error);
    if (!m) return {nullptr, error};
    m->Name(src.address);
    Material* raw = m.get();
    // Ties the texture loads to the material's life.
    std::shared_ptr<Material> owned(raw, [m, holds](Material*) mutable {
        // The material goes before the handles, so it never outlives the textures it points to.
        // The deleter ignores its pointer argument because the captured `m` is the real owner.
        m.reset();
        holds.reset();
    });
    return {owned, {}};
}

AssetLoadResult LoadSpriteAsset(const AssetSource& src) {
    Json j;
    if (std::string problem = engine::json::Parse(src.bytes, j); !problem.empty()) {
        return {nullptr, "a sprite file must be a JSON object: " + problem};
    }
    // Valid JSON such as [1] or 3 parses without a problem, so the kind of value needs its own
    // check before keys are looked up.
    if (!j.is_object()) return {nullptr, "a sprite file must be a JSON object"};
    if (!j.contains("texture") || !j["texture"].is_string()) {
        return {nullptr, "a sprite needs \"texture\": the address of a texture"};
    }
    auto holds = std::make_shared<Holds>();
    std::string address = j["texture"].get<std::string>();
    Texture2D* texture = LoadTexture(address, *holds);
    if (!texture) return {nullptr, "the texture \"" + address + "\" cannot be loaded"};
    // By default the sprite covers the whole texture: one of 64 by 32 pixels gives the rectangle
    // (0, 0, 64, 32).
    Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    Vector2 pivot(0.5f, 0.5f);
    float ppu = 100.0f;
    std::string error;
    // A missing key counts as success and leaves the default in `out`; only a key that is present
    // but unreadable fails and fills `error`.
    auto read = [&](const char* key, auto& out, const char* what) {
        auto it = j.find(key);
        return it == j.end() || Read(*it, out, what, error);
    };
    if (!read("rect", rect, "\"rect\" is [x, y, width, height]") || !read("pivot", pivot, "\"pivot\" is [x, y]") ||
        !read("pixelsPerUnit", ppu, "\"pixelsPerUnit\"")) {
        return {nullptr, error};
    }
    auto s = Sprite::Create(texture, rect, pivot, ppu);
    if (!s) return {nullptr, "the sprite's rectangle, pivot or pixels per unit is invalid"};
    s->Name(src.address);
    Sprite* raw = s.get();
    std::shared_ptr<Sprite> owned(raw, [s, holds](Sprite*) mutable {
        s.reset();
        holds.reset();
    });
    return {owned, {}};
}

}  // namespace

std::shared_ptr<Texture2D> DecodeTextureAsset(std::span<const uint8_t> png, std::string& error) {
    auto t = std::make_shared<Texture2D>(1, 1);
    LogCapture quiet;
    if (!t->LoadImage(png)) {
        error = "not a readable PNG image";
        return nullptr;
    }
    return t;
}

// Stops at the first problem and returns null, dropping the partly filled material. Nothing here
// keeps the resolved textures loaded: that is up to the caller, as LoadMaterialAsset does with
// Holds.
std::shared_ptr<Material> ParseMaterialAsset(const std::string& text,
                                             const std::function<Texture2D*(const std::string&)>& resolveTexture,
                                             std::string& error) {
    Json j;
    if (std::string problem = engine::json::Parse(text, j); !problem.empty()) {
        error = "a material file must be a JSON object: " + problem;
        return nullptr;
    }
    if (!j.is_object()) {
        error = "a material file must be a JSON object";
        return nullptr;
    }
    if (!j.contains("shader") || !j["shader"].is_string()) {
        error = "a material needs \"shader\": the name of a shader";
        return nullptr;
    }
    std::string shaderName = j["shader"].get<std::string>();
    Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        error = "no shader named \"" + shaderName + "\"";
        return nullptr;
    }
    auto m = std::make_shared<Material>(shader);
    for (auto& [key, value] : j.items()) {
        // Already used above; without this skip it would reach the last branch and be refused as
        // an unknown field.
        if (key == "shader") continue;
        if (key == "color") {
            Color c;
            if (!Read(value, c, "\"color\"", error)) return nullptr;
            m->SetColor(c);
        } else if (key == "renderQueue") {
            int queue = 0;
            if (!Read(value, queue, "\"renderQueue\"", error)) return nullptr;
            m->RenderQueue(queue);
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            if (!value.is_object()) {
                error = "\"" + key + "\" must be an object of property names";
                return nullptr;
            }
            for (auto& [name, v] : value.items()) {
                // Names both the group and the property, since one group can hold many values and
                // the message must point at the bad one.
                const std::string what = "\"" + key + "\": \"" + json::Brief(name) + "\"";
                if (key == "floats") {
                    float f = 0;
                    if (!Read(v, f, what, error)) return nullptr;
                    m->SetFloat(name, f);
                } else if (key == "colors") {
                    Color c;
                    if (!Read(v, c, what, error)) return nullptr;
                    m->SetColor(name, c);
                } else if (key == "vectors") {
                    Vector4 vec;
                    if (!Read(v, vec, what, error)) return nullptr;
                    m->SetVector(name, vec);
                } else {
                    std::string address;
                    if (!Read(v, address, what, error)) return nullptr;
                    Texture2D* t = resolveTexture(address);
                    if (!t) {
                        error = "the texture \"" + address + "\" of \"" + name + "\" cannot be loaded";
                        return nullptr;
                    }
                    m->SetTexture(name, t);
                }
            }
        } else {
            // Unknown keys fail the whole material, so a misspelling such as "colour" is reported
            // instead of being silently ignored.
            error = "unknown material field \"" + key + "\"";
            return nullptr;
        }
    }
    return m;
}

bool RegisterRenderAssetLoaders() {
    ContentLoaders::Register("texture", LoadTextureAsset);
    ContentLoaders::Register("material", LoadMaterialAsset);
    ContentLoaders::Register("sprite", LoadSpriteAsset);
    return true;
}

namespace {
// Initialising this constant is what runs the registration, which is why the function returns a
// value. The order relative to statics in other source files is not fixed, so
// ContentLoaders::Register has to work that early.
const bool kRegistered = RegisterRenderAssetLoaders();
}

}  // namespace engine
