/*
 * Draws a bound image through a mask taken from a second sprite. SetupSprite, reached from the
 * base's SetSprite, prepares the mask on its first call, lets the base place the sprite and then
 * has UpdateMaterial work out both atlas rectangles. GetModifiedMaterial takes a material from the
 * cache, later updates write the rectangles to it, and ReleaseMaterial gives it back. Without a
 * template shader no mask is set and the base material is used.
 */
#include "gui/sprites/image_masked_bind.h"

#include <algorithm>

#include "engine/materials/material_cache.h"
#include "engine/materials/material_property.h"
#include "gui/widgets/special_images.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/material.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// Defined here because the header only declares the property types, and the unique_ptr members
// need them complete to delete them.
ImageMaskedBind::~ImageMaskedBind() { ReleaseMaterial(); }

// The fractions all count from the rectangle's first edge, so the last two are positions, not
// insets: (0.2, 0.4, 0.6, 0.8) with (0.25, 0, 0.75, 1) gives (0.3, 0.4, 0.5, 0.8).
glm::vec4 ImageMaskedBind::Make4Vector(glm::vec4 r, glm::vec4 m) {
  return {r[0] + m[0] * (r[2] - r[0]), r[1] + m[1] * (r[3] - r[1]), r[0] + m[2] * (r[2] - r[0]),
          r[1] + m[3] * (r[3] - r[1])};
}

void ImageMaskedBind::Initialize() {
  if (_initialized) return;
  // Set before the work, because SetSprite below comes back here through SetupSprite and would
  // otherwise recurse without end. The mask and property names are read on this first call only,
  // so they have to be in place by then.
  _initialized = true;
  if (_templateShader.empty()) return;
  if (_maskSprite == nullptr && !_maskSpriteName.empty())
    _maskSprite = SpriteManager::FindSprite(_maskSpriteName, true, SpriteSearchOrder::Bundles);
  _maskCoordsMatProperty =
      std::make_unique<engine::VectorMaterialProperty>(_maskCoordsProperty, glm::vec4(0));
  _spriteCoordsMatProperty =
      std::make_unique<engine::VectorMaterialProperty>(_spriteCoordsProperty, glm::vec4(0));
  _maskTextureMatProperty = std::make_unique<engine::TextureMaterialProperty>(
      _maskTexProperty, _maskSprite != nullptr ? _maskSprite->texture : nullptr);
  // The sprite already bound is put in place at once, so that the coordinates follow it.
  platform::CanvasImage* image = Image();
  const platform::Sprite* current = image != nullptr ? image->GetSprite() : nullptr;
  SetSprite(current != nullptr ? current->name : std::string(), true);
}

void ImageMaskedBind::SetupSprite(const platform::Sprite* sprite) {
  Initialize();
  ImageBind::SetupSprite(sprite);
  // Has to follow the base call, since the rectangle is read from the sprite now on the image.
  UpdateMaterial();
}

std::optional<platform::DrawMask> ImageMaskedBind::MaskFor(glm::vec4 spriteRect, glm::vec4 maskRect,
                                                           platform::Texture* maskTexture) {
  if (maskTexture == nullptr) return std::nullopt;
  platform::DrawMask mask;
  mask.texture = maskTexture;
  // Per axis, the sprite's rectangle is carried onto the mask's; a rectangle of no width maps every
  // point to the mask's edge.
  for (int axis = 0; axis < 2; ++axis) {
    float from = spriteRect[axis], to = spriteRect[axis + 2];
    float scale = to != from ? (maskRect[axis + 2] - maskRect[axis]) / (to - from) : 0.0F;
    // A point p goes to p * scale + offset: with the sprite from 0.2 to 0.6 and the mask from 0.5
    // to 0.7, scale is 0.5 and offset 0.4, so 0.6 lands on 0.7.
    mask.map[axis] = scale;
    mask.map[axis + 2] = maskRect[axis] - from * scale;
    // Sorted because a modifier such as (1, 0, 0, 1) turns the rectangle around, leaving its first
    // edge the larger.
    mask.bounds[axis] = std::min(maskRect[axis], maskRect[axis + 2]);
    mask.bounds[axis + 2] = std::max(maskRect[axis], maskRect[axis + 2]);
  }
  return mask;
}

void ImageMaskedBind::UpdateMaterial() {
  platform::CanvasImage* image = Image();
  const platform::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
  if (sprite == nullptr || _maskSprite == nullptr || _templateShader.empty()) {
    if (image != nullptr) image->SetMask(std::nullopt);
    return;
  }
  glm::vec4 spriteRect = Make4Vector(SpriteExtensions::GetAtlasCoords(sprite), _spriteCoords);
  glm::vec4 maskRect = Make4Vector(SpriteExtensions::GetAtlasCoords(_maskSprite), _maskCoords);
  // The canvas draws the image through the mask itself; the material carries the same values for
  // whoever asks for it.
  image->SetMask(MaskFor(spriteRect, maskRect, _maskSprite->texture));
  // The mask is already set by now; a material is there only once GetModifiedMaterial has got one
  // from the cache.
  if (_currentMaterial == nullptr || !_spriteCoordsMatProperty || !_maskCoordsMatProperty) return;
  _spriteCoordsMatProperty->SetValue(spriteRect);
  _maskCoordsMatProperty->SetValue(maskRect);
  _spriteCoordsMatProperty->Apply(*_currentMaterial);
  _maskCoordsMatProperty->Apply(*_currentMaterial);
  image->SetVerticesDirty();
}

platform::Material* ImageMaskedBind::GetModifiedMaterial(platform::Material* baseMaterial) {
  Initialize();
  if (_templateShader.empty()) return baseMaterial;
  ReleaseMaterial();
  const engine::IMaterialProperty* properties[] = {
      _maskCoordsMatProperty.get(), _maskTextureMatProperty.get(), _spriteCoordsMatProperty.get()};
  _currentMaterial = engine::MaterialCache::GetUIMaterial(baseMaterial, _templateShader, properties);
  // The cache hands the base back when there is none; only a material of its own is given back.
  if (_currentMaterial == baseMaterial) {
    _currentMaterial = nullptr;
    return baseMaterial;
  }
  return _currentMaterial;
}

void ImageMaskedBind::ReleaseMaterial() {
  if (_currentMaterial != nullptr) engine::MaterialCache::Release(_currentMaterial);
  // Cleared so that OnDestroy and the destructor can both call this and the material is still
  // released once.
  _currentMaterial = nullptr;
}

void ImageMaskedBind::OnEnable() {
  platform::CanvasImage* image = Image();
  if (image != nullptr && image->GetSprite() != nullptr) SetupSprite(image->GetSprite());
}

void ImageMaskedBind::OnDestroy() {
  ReleaseMaterial();
  ImageBind::OnDestroy();
}

void ImageMaskedBind::Describe(platform::Fields<ImageMaskedBind>& f) {
  // The binding's own fields, as the plain binding names them.
  f.Optional<std::string>("spriteName", &ImageMaskedBind::_spriteName)
      .Optional<SpriteSearchOrder>("spriteSearchOrder", &ImageMaskedBind::_spriteSearchOrder)
      .Optional<bool>("instant", &ImageMaskedBind::_instant)
      .Optional<bool>("enableScaling", &ImageMaskedBind::_enableScaling)
      .Optional<glm::vec3>("baseScale", &ImageMaskedBind::_baseScale)
      .Optional("maskSprite", &ImageMaskedBind::_maskSpriteName)
      .Optional("templateShader", &ImageMaskedBind::_templateShader)
      .Optional("maskTexProperty", &ImageMaskedBind::_maskTexProperty)
      .Optional("spriteCoordsProperty", &ImageMaskedBind::_spriteCoordsProperty)
      .Optional("maskCoordsProperty", &ImageMaskedBind::_maskCoordsProperty)
      .Optional("spriteCoords", &ImageMaskedBind::_spriteCoords)
      .Optional("maskCoords", &ImageMaskedBind::_maskCoords);
}

}  // namespace orvik::gui
