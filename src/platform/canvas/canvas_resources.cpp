/*
 * Loads and keeps what graphics share, handing out plain pointers that it goes on owning. Atlases
 * and textures are only ever added, so those pointers last as long as this object. Adding an atlas
 * raises the generation, which makes CanvasSystem mark a canvas's graphics for rebuilding.
 */
#include "platform/canvas/canvas_resources.h"

#include "platform/assets/packaged_resources.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/system/log.h"

namespace orvik::platform {

CanvasResources& CanvasResources::Shared() {
  static CanvasResources resources;
  return resources;
}

// Defined here because the header only declares Texture, and destroying the texture map needs the
// whole type.
CanvasResources::CanvasResources() = default;
CanvasResources::~CanvasResources() = default;

TextShaper* CanvasResources::Shaper() {
  if (_shaper || _fontsFailed) return _shaper.get();
  auto fonts = FontSet::Default(_fonts);
  if (!fonts.Ok()) {
    _fontsFailed = true;
    EngineLog::Error("[CanvasResources] " + fonts.ErrorText());
    return nullptr;
  }
  // The lookup searches the sprite map at each call, so the shaper also finds sprites of atlases
  // added later.
  _shaper = std::make_unique<TextShaper>(std::move(fonts.Value()), Lookup());
  return _shaper.get();
}

void CanvasResources::AddAtlas(std::unique_ptr<SpriteAtlas> atlas, float density) {
  if (!(density > 0)) density = 1;
  for (const Sprite& sprite : atlas->Sprites()) {
    _sprites.insert_or_assign(sprite.name, &sprite);
    if (density != 1) _densities[&sprite] = density;
  }
  // Moving the unique_ptr leaves the atlas itself in place, so the sprite addresses stored above
  // stay good.
  _atlases.push_back(std::move(atlas));
  ++_generation;
}

float CanvasResources::PixelsPerUnit(const Sprite* sprite) const {
  auto it = _densities.find(sprite);
  return it == _densities.end() ? 1.0F : it->second;
}

const SpriteAtlas* CanvasResources::FindAtlas(std::string_view name) const {
  for (auto it = _atlases.rbegin(); it != _atlases.rend(); ++it) {
    if ((*it)->Name() == name) return it->get();
  }
  return nullptr;
}

const Sprite* CanvasResources::FindSprite(std::string_view name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

SpriteLookup CanvasResources::Lookup() const {
  return [this](std::string_view name) { return FindSprite(name); };
}

SpriteLookup CanvasResources::TextLookup() {
  if (TextShaper* shaper = Shaper(); shaper && shaper->Sprites()) return shaper->Sprites();
  return Lookup();
}

Texture* CanvasResources::LoadTexture(const std::string& path) {
  if (auto it = _textures.find(path); it != _textures.end()) return it->second.get();
  std::unique_ptr<Texture> texture;
  auto bytes = PackagedResources::Load(path);
  if (!bytes.Ok()) {
    EngineLog::Warning("[CanvasResources] " + bytes.ErrorText());
  } else if (auto image = Image::Decode(bytes.Value(), path); image.Ok()) {
    // A picture alone on its texture has no neighbour to bleed in: every smaller level is kept.
    Texture::Options options;
    options.mipLevels = Texture::kAllMipLevels;
    texture = Texture::FromImage(image.Value(), options);
  } else {
    EngineLog::Warning("[CanvasResources] " + image.ErrorText());
  }
  Texture* made = texture.get();
  // A failure is stored as null too, so a path that can't be read is tried and logged once.
  _textures.emplace(path, std::move(texture));
  return made;
}

}  // namespace orvik::platform
