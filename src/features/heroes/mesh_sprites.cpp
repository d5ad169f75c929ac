/*
 * Two components that drive the SpriteRenderer of their own node. MeshSprite changes its picture
 * and colour, while SpriteSizeAdapter also scales the node until the picture has a wanted size.
 * Each looks the renderer up when first needed and keeps it, and without one their setters do
 * nothing.
 */
#include "features/heroes/mesh_sprites.h"

#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::heroes {

namespace {

// The canvas's own sprites (the theme's pictures and glyphs) first, then the bundles'.
const platform::Sprite* Find(const std::string& name) {
  if (const auto* sprite = platform::CanvasResources::Shared().FindSprite(name)) return sprite;
  return gui::SpriteManager::FindSprite(name, true, gui::SpriteSearchOrder::Bundles);
}

}  // namespace

// --- mesh sprite

platform::SpriteRenderer* MeshSprite::Renderer() {
  // The search is repeated while the reference is empty, so a renderer added to the node later is
  // still picked up.
  if (!_renderer) _renderer = OwnerNode().GetComponent<platform::SpriteRenderer>();
  return _renderer.Get();
}

void MeshSprite::Toggle(bool on) {
  if (auto* r = Renderer()) r->SetEnabled(on);
}

void MeshSprite::SetColor(const platform::Color& color) {
  if (auto* r = Renderer()) r->color = color;
}

void MeshSprite::SetSprite(const platform::Sprite* sprite) {
  auto* r = Renderer();
  // A null sprite leaves the present picture in place.
  if (!r || !sprite) return;
  r->SetSprite(sprite);
}

void MeshSprite::SetSprite(const std::string& name) {
  if (!Renderer()) return;
  // Stored before the lookup, so it holds the name asked for even when no sprite is found.
  Sprite = name;
  SetSprite(Find(name));
}

void MeshSprite::Describe(platform::Fields<MeshSprite>& f) { f.Optional("sprite", &MeshSprite::Sprite); }

// --- size adapter

platform::SpriteRenderer* SpriteSizeAdapter::Renderer() {
  if (!_sprite) _sprite = OwnerNode().GetComponent<platform::SpriteRenderer>();
  return _sprite.Get();
}

void SpriteSizeAdapter::Toggle(bool on) {
  if (auto* r = Renderer()) r->SetEnabled(on);
}

void SpriteSizeAdapter::SetSize(const glm::vec3& size) {
  auto* r = Renderer();
  if (!r) return;
  const platform::Sprite* sprite = r->GetSprite();
  if (!sprite || r->pixelsPerUnit <= 0) return;
  // The sprite's own bounds in scene units; a sprite is flat, so its depth is 0.
  const glm::vec3 bounds{sprite->size.x / r->pixelsPerUnit, sprite->size.y / r->pixelsPerUnit, 0};
  // Both sides are divisors below.
  if (bounds.x <= 0 || bounds.y <= 0) return;
  // Starts from the node's present scale so that z is kept, a flat sprite having no depth to
  // scale.
  glm::vec3 scale = OwnerNode().LocalScale();
  // Width and height are scaled apart, so proportions can change: a 200 by 100 sprite at 100
  // pixels per unit measures 2 by 1, and a size of 3 by 3 gives scales of 1.5 and 3.
  scale.x = size.x / bounds.x;
  scale.y = size.y / bounds.y;
  if (bounds.z > 0) scale.z = size.z / bounds.z;
  OwnerNode().SetLocalScale(scale);
  r->size = {bounds.x, bounds.y};
}

void SpriteSizeAdapter::SetSprite(const std::string& name, bool setSize) {
  if (name.empty() || !Renderer()) return;
  const platform::Sprite* sprite = Find(name);
  // The name stays with the renderer, so that what was asked for can be read back.
  Renderer()->SetSpriteName(name);
  // Unlike the pointer overload, this hands a null result on to the renderer, but then skips the
  // sizing.
  Renderer()->SetSprite(sprite);
  if (sprite && setSize) SetSize();
}

void SpriteSizeAdapter::SetSprite(const platform::Sprite* sprite, bool setSize) {
  auto* r = Renderer();
  if (!r || !sprite) return;
  r->SetSprite(sprite);
  if (setSize) SetSize();
}

void SpriteSizeAdapter::SetSprite(const std::string& name, float size) {
  SetSprite(name, true);
  // Comes second so that the given size overrides the one just applied.
  SetSize(size);
}

void SpriteSizeAdapter::Start() {
  if (SetupOnStart) SetSize();
}

void SpriteSizeAdapter::Describe(platform::Fields<SpriteSizeAdapter>& f) {
  f.Optional("setupOnStart", &SpriteSizeAdapter::SetupOnStart).Optional("size", &SpriteSizeAdapter::Size);
}

}  // namespace orvik::features::heroes
