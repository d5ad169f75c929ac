/*
 * Draws a flat quad in its node's plane, textured with a sprite when one is found. A sprite comes
 * in by name, by pointer or as a kept copy; the three setters share the pointer, the copy and the
 * looked-up flag, and GetSprite settles them on demand. Append and WorldBounds both work from
 * GetSprite and DrawnSize, so the box matches the quad.
 */
#include "platform/world/sprite_renderer.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "platform/canvas/canvas_resources.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Optional("sprite", &SpriteRenderer::_spriteName)
      .Optional("color", &SpriteRenderer::color)
      .Optional("flipX", &SpriteRenderer::flipX)
      .Optional("flipY", &SpriteRenderer::flipY)
      .Optional("size", &SpriteRenderer::size)
      .Optional("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Optional("textureScale", &SpriteRenderer::textureScale)
      .Optional("textureOffset", &SpriteRenderer::textureOffset);
}

// Drops the kept copy and the old pointer together and clears the flag, so the next GetSprite
// looks the new name up.
void SpriteRenderer::SetSpriteName(std::string name) {
  _spriteName = std::move(name);
  _own.reset();
  _sprite = nullptr;
  _looked = false;
}

// Marks the lookup as done, so the name cannot replace this sprite, and null gives a plain quad.
void SpriteRenderer::SetSprite(const Sprite* sprite) {
  _own.reset();
  _sprite = sprite;
  _looked = true;
}

void SpriteRenderer::SetOwnSprite(Sprite sprite) {
  _own = std::move(sprite);
  // Points into the copy held here, which is why the other setters replace the pointer whenever
  // they reset the copy.
  _sprite = &*_own;
  _looked = true;
}

// The flag is set before the search, so a name that is not found is not searched for again until
// SetSpriteName clears it.
const Sprite* SpriteRenderer::GetSprite() const {
  if (!_looked) {
    _looked = true;
    if (!_spriteName.empty()) _sprite = CanvasResources::Shared().FindSprite(_spriteName);
  }
  return _sprite;
}

glm::vec2 SpriteRenderer::DrawnSize() const {
  // One non-zero side is enough to take `size` as it is, zero side included.
  if (size.x != 0 || size.y != 0) return size;
  const Sprite* sprite = GetSprite();
  if (sprite == nullptr || pixelsPerUnit <= 0) return {1, 1};
  // A sprite of 200 by 50 pixels at 100 pixels a unit is drawn 2 by 0.5.
  return sprite->size / pixelsPerUnit;
}

void SpriteRenderer::Append(DrawList& list, double seconds) {
  const Sprite* sprite = GetSprite();
  glm::vec2 drawn = DrawnSize();
  glm::vec2 pivot = sprite != nullptr ? sprite->pivot : glm::vec2(0.5F);
  // Puts the pivot on the node's origin: pivot (0.5, 0) and drawn size (2, 1) give corners (-1, 0)
  // and (1, 1).
  glm::vec2 min = -pivot * drawn;
  glm::vec2 max = min + drawn;
  Rect uv = sprite != nullptr ? sprite->uv : Rect{0, 0, 1, 1};
  // The offset and scale are fractions of the sprite's own rectangle, not of the texture: with
  // uv.x 0.5, width 0.5, offset 0.5 and scale 0.5, u runs from 0.75 to 1.
  float u0 = uv.x + uv.width * textureOffset.x, u1 = u0 + uv.width * textureScale.x;
  float v0 = uv.y + uv.height * textureOffset.y, v1 = v0 + uv.height * textureScale.y;
  // Swapping after the window is worked out mirrors the part shown and leaves the corners where
  // they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const glm::mat4& m = OwnerNode().LocalToWorld();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  Vertex v;
  v.color = TintedColor(color);
  v.effect = GetMaterial().EffectAt(seconds);
  Vertex bl = v, br = v, tr = v, tl = v;
  bl.position = at(min.x, min.y);
  bl.uv = {u0, v0};
  br.position = at(max.x, min.y);
  br.uv = {u1, v0};
  tr.position = at(max.x, max.y);
  tr.uv = {u1, v1};
  tl.position = at(min.x, max.y);
  tl.uv = {u0, v1};
  list.AddQuad(sprite != nullptr ? sprite->texture : nullptr, GetMaterial().Blend(), bl, br, tr, tl);
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
  const Sprite* sprite = GetSprite();
  glm::vec2 drawn = DrawnSize();
  glm::vec2 pivot = sprite != nullptr ? sprite->pivot : glm::vec2(0.5F);
  glm::vec2 min = -pivot * drawn;
  glm::vec2 max = min + drawn;
  const glm::mat4& m = OwnerNode().LocalToWorld();
  glm::vec3 lo(1e30F), hi(-1e30F);
  // Under a rotation any corner may be the outermost, so all four are placed before taking the
  // extremes.
  for (glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
    glm::vec3 p(m * glm::vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromCorners(lo, hi);
}

}  // namespace orvik::platform
