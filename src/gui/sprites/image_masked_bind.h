#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "gui/sprites/image_bind.h"
#include "platform/render/draw_list.h"

namespace orvik::engine {
class TextureMaterialProperty;
class VectorMaterialProperty;
}  // namespace orvik::engine

namespace orvik::platform {
class Material;
class Texture;
}  // namespace orvik::platform

namespace orvik::gui {

// A sprite binding whose image is drawn through a mask: the image's alpha is multiplied by the mask's
// where the sprite's rectangle is laid onto the mask's, each rectangle taken from its atlas and
// narrowed by its modifier (left, bottom, right, top as fractions). The same values go onto the
// material taken from the material cache with the template shader.
class ImageMaskedBind final : public ImageBind {
 public:
  std::string _maskSpriteName;
  std::string _templateShader;
  std::string _maskTexProperty = "_MaskTex";
  std::string _spriteCoordsProperty = "_SpriteCoords";
  std::string _maskCoordsProperty = "_MaskCoords";
  glm::vec4 _spriteCoords{0, 0, 1, 1};
  glm::vec4 _maskCoords{0, 0, 1, 1};

  ~ImageMaskedBind() override;

  void SetMaskSprite(const platform::Sprite* sprite) { _maskSprite = sprite; }
  const platform::Sprite* MaskSprite() const { return _maskSprite; }
  void SetupSprite(const platform::Sprite* sprite) override;
  // Writes where the sprite and the mask lie onto the material in use; needs both sprites and a
  // material.
  void UpdateMaterial();
  // The material to draw with instead of `baseMaterial`: the base itself without a template shader.
  // The material used before is given back to the cache.
  platform::Material* GetModifiedMaterial(platform::Material* baseMaterial);
  platform::Material* CurrentMaterial() const { return _currentMaterial; }
  // The rectangle `rect` (left, top, right, bottom) narrowed by the fractions of `modifier`.
  static glm::vec4 Make4Vector(glm::vec4 rect, glm::vec4 modifier);
  // The canvas mask that lays the sprite's rectangle onto the mask's, both in atlas coordinates.
  static std::optional<platform::DrawMask> MaskFor(glm::vec4 spriteRect, glm::vec4 maskRect,
                                                   platform::Texture* maskTexture);

  void OnEnable() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ImageMaskedBind>& f);

 private:
  void Initialize();
  void ReleaseMaterial();

  const platform::Sprite* _maskSprite = nullptr;
  std::unique_ptr<engine::TextureMaterialProperty> _maskTextureMatProperty;
  std::unique_ptr<engine::VectorMaterialProperty> _spriteCoordsMatProperty;
  std::unique_ptr<engine::VectorMaterialProperty> _maskCoordsMatProperty;
  platform::Material* _currentMaterial = nullptr;
  bool _initialized = false;
};

}  // namespace orvik::gui
