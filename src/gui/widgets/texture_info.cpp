/*
 * Walks a node hierarchy, gathers the distinct textures its components show, and measures them or
 * passes them to the installed unloader. The reserved set and the unloader are function-local
 * statics shared by all callers, so reservations and SetUnloader must come before the unload they
 * are meant to affect.
 */
#include "gui/widgets/texture_info.h"

#include <cstdint>

#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::gui::TextureInfo {
namespace {

Unloader& CurrentUnloader() {
  static Unloader unloader;
  return unloader;
}

void Add(TextureSet& set, platform::Texture* texture) {
  if (texture != nullptr) set.insert(texture);
}

}  // namespace

TextureSet& ReservedTextures() {
  static TextureSet reserved;
  return reserved;
}

void SetUnloader(Unloader unloader) { CurrentUnloader() = std::move(unloader); }

// Null entries count in the total but add no bytes. Widening the width first keeps the product in
// 64 bits. One 1024 by 512 texture gives 2097152 bytes, shown as 2048KB; the division drops any
// part of a KB.
std::string GetTexturesInfo(const TextureSet& textures) {
  std::uint64_t bytes = 0;
  for (platform::Texture* texture : textures) {
    if (texture != nullptr) bytes += static_cast<std::uint64_t>(texture->Width()) * texture->Height() * 4;
  }
  return "Textures info: Total count: " + std::to_string(textures.size()) + ", " +
         std::to_string(bytes / 1024) + "KB";
}

void ReserveSpriteTexture(const platform::Sprite* sprite) {
  if (sprite != nullptr && sprite->texture != nullptr) ReservedTextures().insert(sprite->texture);
}

void GetObjectSpriteTextures(TextureSet& set, const platform::Node& node) {
  if (auto* image = node.GetComponent<platform::CanvasImage>()) {
    if (const platform::Sprite* sprite = image->GetSprite()) Add(set, sprite->texture);
  }
  if (auto* renderer = node.GetComponent<platform::SpriteRenderer>()) {
    if (const platform::Sprite* sprite = renderer->GetSprite()) Add(set, sprite->texture);
  }
  if (auto* raw = node.GetComponent<platform::RawImage>()) Add(set, raw->GetTexture());
}

// Adds to the set without clearing it, so several roots can be gathered into one.
void GetAllSpriteTextures(TextureSet& set, const platform::Node& root) {
  GetObjectSpriteTextures(set, root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) GetAllSpriteTextures(set, root.Child(i));
}

void UnloadTextures(const TextureSet& textures) {
  const Unloader& unloader = CurrentUnloader();
  if (!unloader) return;
  for (platform::Texture* texture : textures) {
    // Reserved textures are spared only here, so gathering and counting still include them.
    if (texture == nullptr || ReservedTextures().contains(texture)) continue;
    unloader(*texture);
  }
}

// Gathering into a set first means that a texture shared by many nodes reaches the unloader once.
void UnloadAllSprites(const platform::Node& root) {
  TextureSet set;
  GetAllSpriteTextures(set, root);
  UnloadTextures(set);
}

}  // namespace orvik::gui::TextureInfo
