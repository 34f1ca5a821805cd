#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentLoaders.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using nlohmann::json;

bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) {
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& v : j) {
            if (!v.is_number()) return false;
        }
        out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
        return true;
    }
    return false;
}

bool ReadVector(const json& j, Vector4& out) {
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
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
    auto* t = dynamic_cast<Texture2D*>(h.WaitForCompletion());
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
    auto m = ParseMaterialAsset(
        src.bytes, [&](const std::string& address) { return LoadTexture(address, *holds); }, error);
    if (!m) return {nullptr, error};
    m->Name(src.address);
    Material* raw = m.get();
    // Ties the texture loads to the material's life.
    std::shared_ptr<Material> owned(raw, [m, holds](Material*) mutable {
        m.reset();
        holds.reset();
    });
    return {owned, {}};
}

AssetLoadResult LoadSpriteAsset(const AssetSource& src) {
    json j;
    if (std::string problem = engine::json::Parse(src.bytes, j); !problem.empty()) {
        return {nullptr, "a sprite file must be a JSON object: " + problem};
    }
    if (!j.is_object()) return {nullptr, "a sprite file must be a JSON object"};
    if (!j.contains("texture") || !j["texture"].is_string()) {
        return {nullptr, "a sprite needs \"texture\": the address of a texture"};
    }
    auto holds = std::make_shared<Holds>();
    std::string address = j["texture"].get<std::string>();
    Texture2D* texture = LoadTexture(address, *holds);
    if (!texture) return {nullptr, "the texture \"" + address + "\" cannot be loaded"};
    Vector4 rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    if (j.contains("rect") && !ReadVector(j["rect"], rect)) return {nullptr, "\"rect\" must be [x, y, width, height]"};
    Vector4 pivot(0.5f, 0.5f, 0, 0);
    if (j.contains("pivot") && !ReadVector(j["pivot"], pivot)) return {nullptr, "\"pivot\" must be [x, y]"};
    float ppu = 100.0f;
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number()) return {nullptr, "\"pixelsPerUnit\" must be a number"};
        ppu = j["pixelsPerUnit"].get<float>();
    }
    auto s = Sprite::Create(texture, Rect(rect.x, rect.y, rect.z, rect.w), Vector2(pivot.x, pivot.y), ppu);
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

std::shared_ptr<Material> ParseMaterialAsset(const std::string& text,
                                             const std::function<Texture2D*(const std::string&)>& resolveTexture,
                                             std::string& error) {
    nlohmann::json j;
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
        if (key == "shader") continue;
        if (key == "color") {
            Color c;
            if (!ReadColor(value, c)) {
                error = "\"color\" must be [r, g, b, a] or \"#RRGGBBAA\"";
                return nullptr;
            }
            m->SetColor(c);
        } else if (key == "renderQueue") {
            if (!value.is_number_integer()) {
                error = "\"renderQueue\" must be an integer";
                return nullptr;
            }
            m->RenderQueue(value.get<int>());
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            if (!value.is_object()) {
                error = "\"" + key + "\" must be an object of property names";
                return nullptr;
            }
            for (auto& [name, v] : value.items()) {
                bool ok = true;
                if (key == "floats") {
                    ok = v.is_number();
                    if (ok) m->SetFloat(name, v.get<float>());
                } else if (key == "colors") {
                    Color c;
                    ok = ReadColor(v, c);
                    if (ok) m->SetColor(name, c);
                } else if (key == "vectors") {
                    Vector4 vec;
                    ok = ReadVector(v, vec);
                    if (ok) m->SetVector(name, vec);
                } else {
                    ok = v.is_string();
                    if (ok) {
                        Texture2D* t = resolveTexture(v.get<std::string>());
                        if (!t) {
                            error = "the texture \"" + v.get<std::string>() + "\" of \"" + name + "\" cannot be loaded";
                            return nullptr;
                        }
                        m->SetTexture(name, t);
                    }
                }
                if (!ok) {
                    error = "\"" + key + "\": the value of \"" + name + "\" has the wrong kind";
                    return nullptr;
                }
            }
        } else {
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
const bool kRegistered = RegisterRenderAssetLoaders();
}

}  // namespace engine
