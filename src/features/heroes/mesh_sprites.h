// Sprites on the battle cards that the 3D scene draws: a sprite's texture shown by the renderer beside
// it, and a sprite kept at a fixed size in scene units whatever its own size.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class SpriteRenderer;
struct Sprite;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

// Shows a sprite's texture through the sprite renderer of its node; the name last set is kept.
class MeshSprite final : public platform::Component {
 public:
  std::string Sprite;

  void Toggle(bool on);
  void SetColor(const platform::Color& color);
  // Nothing for an absent sprite.
  void SetSprite(const platform::Sprite* sprite);
  // Keeps the name; an unknown name leaves the texture shown.
  void SetSprite(const std::string& name);
  static void Describe(platform::Fields<MeshSprite>& f);

 private:
  platform::SpriteRenderer* Renderer();
  generic::Ref<platform::SpriteRenderer> _renderer;
};

// Draws its sprite at `Size` scene units by scaling its node to the sprite's bounds.
class SpriteSizeAdapter final : public platform::Component {
 public:
  bool SetupOnStart = false;
  glm::vec3 Size{1, 1, 1};

  void Toggle(bool on);
  void SetSize() { SetSize(Size); }
  void SetSize(float size) { SetSize(glm::vec3(size)); }
  // A flat sprite has no depth to fit, so the node's depth scale is left as it is.
  void SetSize(const glm::vec3& size);
  void SetSprite(const std::string& name, bool setSize);
  void SetSprite(const platform::Sprite* sprite, bool setSize);
  void SetSprite(const std::string& name, float size);
  void Start() override;
  static void Describe(platform::Fields<SpriteSizeAdapter>& f);

 private:
  platform::SpriteRenderer* Renderer();
  generic::Ref<platform::SpriteRenderer> _sprite;
};

}  // namespace orvik::features::heroes
