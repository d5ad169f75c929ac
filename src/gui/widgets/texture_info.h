#pragma once

#include <functional>
#include <set>
#include <string>

namespace orvik::platform {
class Node;
class Texture;
struct Sprite;
}  // namespace orvik::platform

namespace orvik::gui {

// Counting and unloading the textures that a UI hierarchy uses, sparing the reserved ones.
namespace TextureInfo {
using TextureSet = std::set<platform::Texture*>;
// Whoever owns the textures frees one; nothing is unloaded while none is installed.
using Unloader = std::function<void(platform::Texture&)>;

TextureSet& ReservedTextures();
void SetUnloader(Unloader unloader);
// "Textures info: Total count: N, KKB" for the textures given, at four bytes a texel.
std::string GetTexturesInfo(const TextureSet& textures);
void ReserveSpriteTexture(const platform::Sprite* sprite);
// The textures of the node's image, world sprite and raw image, each when present.
void GetObjectSpriteTextures(TextureSet& set, const platform::Node& node);
// The same for the root and, depth first, everything under it.
void GetAllSpriteTextures(TextureSet& set, const platform::Node& root);
void UnloadTextures(const TextureSet& textures);
void UnloadAllSprites(const platform::Node& root);
}  // namespace TextureInfo

}  // namespace orvik::gui
