#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Material;
class Sprite;
class Texture2D;

/// Registers the content loaders of the kinds "texture" (a PNG file), "material" and "sprite" (small JSON
/// files naming a shader and values, or a texture and a rectangle). Runs at start-up by itself; calling it
/// again does no harm.
bool RegisterRenderAssetLoaders();

/// What the loaders do, usable without a catalog. `error` says what was wrong; null results on errors.
std::shared_ptr<Texture2D> DecodeTextureAsset(std::span<const uint8_t> png, std::string& error);
/// resolveTexture finds a texture by address (null when there is none).
std::shared_ptr<Material> ParseMaterialAsset(const std::string& json,
                                             const std::function<Texture2D*(const std::string&)>& resolveTexture,
                                             std::string& error);

}  // namespace engine
