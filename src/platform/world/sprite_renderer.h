#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/image/sprite_atlas.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {

// A sprite standing in the world, or a plain quad when it has none: `size` world units (or the
// sprite's pixels over pixelsPerUnit), around the sprite's pivot, in the node's plane. A texture scale
// and offset show one rectangle of the sprite on the whole quad.
class SpriteRenderer final : public WorldRenderable {
 public:
  Color color = colors::White;
  bool flipX = false;
  bool flipY = false;
  glm::vec2 size{0};  // 0 takes the sprite's size
  float pixelsPerUnit = 100;
  // The part of the sprite shown, as a fraction of it from its bottom-left corner: a cell of a sheet.
  glm::vec2 textureScale{1, 1};
  glm::vec2 textureOffset{0, 0};

  // The sprite by name from the shared canvas resources, found when first drawn.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  // A sprite that outlives the renderer, or a copy it keeps (a render target's texture).
  void SetSprite(const Sprite* sprite);
  void SetOwnSprite(Sprite sprite);
  const Sprite* GetSprite() const;
  // The drawn size in world units, before the node's scale.
  glm::vec2 DrawnSize() const;

  void Append(DrawList& list, double seconds) override;
  std::optional<Bounds> WorldBounds() const override;
  static void Describe(Fields<SpriteRenderer>& f);

 private:
  std::string _spriteName;
  mutable const Sprite* _sprite = nullptr;
  mutable bool _looked = false;
  std::optional<Sprite> _own;
};

}  // namespace orvik::platform
