/*
 * Puts sprites on a canvas image by name. SetSprite splits the name, scales the node, then either
 * searches at once or hands a SpriteContainer to SpriteManager; both ways end in the virtual
 * SetupSprite, which sets the image. Start sends a name from the template down the same path, and
 * OnDestroy releases the container so that a queued request no longer calls back.
 */
#include "gui/sprites/image_bind.h"

#include <cmath>
#include <limits>

#include "generic/text/parsing.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"

namespace orvik::gui {

platform::CanvasImage* ImageBind::Image() {
  if (!_image) _image = OwnerNode().GetComponent<platform::CanvasImage>();
  return _image.Get();
}

platform::Color ImageBind::Color() {
  platform::CanvasImage* image = Image();
  return image != nullptr ? image->GetColor() : platform::colors::White;
}

void ImageBind::SetColor(platform::Color color) {
  if (platform::CanvasImage* image = Image()) image->SetColor(color);
}

const std::string& ImageBind::SpriteName() {
  // Without a name of its own, the binding takes the name of the sprite already on the image and
  // keeps it from then on.
  if (!_nameKnown && _spriteName.empty()) {
    platform::CanvasImage* image = Image();
    const platform::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
    _spriteName = sprite != nullptr ? sprite->name : std::string(SpriteManager::EmptySpriteName);
    _nameKnown = true;
  }
  return _spriteName;
}

std::string ImageBind::ParseName(std::string_view inner, float& scale) {
  // -1 stands for no usable number: "icon" and "icon?" both leave it, while "icon?1.5" gives 1.5
  // and the name "icon".
  scale = -1;
  std::size_t at = inner.find(Delimiter);
  if (at == std::string_view::npos) return std::string(inner);
  std::string_view number = inner.substr(at + 1);
  if (!number.empty()) {
    if (auto parsed = generic::try_parse::ToFloat(number)) scale = *parsed;
  }
  return std::string(inner.substr(0, at));
}

void ImageBind::SetSprite(std::string value, bool instant) {
  if (_setOnce && value == _spriteName) return;
  _setOnce = true;
  _nameKnown = true;
  _spriteName = value;
  if (value.empty()) return;
  std::string name = value;
  if (_enableScaling) {
    float parsed = -1;
    name = ParseName(value, parsed);
    _spriteName = name;
    float factor = parsed > 0 ? parsed : 1.0F;
    // Worked out from _baseScale, not the present scale, so factors do not pile up: with a base of
    // 2, "icon?1.5" gives 3 and "other" after it gives 2.
    glm::vec3 target = _baseScale * factor;
    glm::vec3 now = OwnerNode().LocalScale();
    glm::vec3 diff = glm::abs(target - now);
    float eps = std::numeric_limits<float>::epsilon();
    if (diff.x > eps || diff.y > eps || diff.z > eps) OwnerNode().SetLocalScale(target);
  }
  if (instant) {
    const platform::Sprite* sprite = SpriteManager::FindSprite(name, true, _spriteSearchOrder);
    // If the error sprite is missing as well, SetupSprite gets null and the image keeps what it
    // shows.
    if (sprite == nullptr)
      sprite =
          SpriteManager::FindSprite(SpriteManager::ErrorSpriteName, true, SpriteSearchOrder::AssetsAtlas);
    SetupSprite(sprite);
    return;
  }
  if (!_spriteContainer) {
    _spriteContainer = std::make_shared<SpriteContainer>();
    // The queue shares the container and can hold it longer than the component lives, so the
    // callback asks the Ref each time instead of keeping a bare pointer.
    _spriteContainer->SpriteCallback = [self =
                                            generic::Ref<ImageBind>(this)](const platform::Sprite* sprite) {
      if (auto* bind = self.Get()) bind->SetupSprite(sprite);
    };
    _spriteContainer->Placeholder = _placeholder;
  }
  // The queue reads Path when it serves an entry, so an entry still waiting answers with the
  // newest name.
  _spriteContainer->Path = name;
  SpriteManager::FindSprite(_spriteContainer);
}

void ImageBind::SetupSprite(const platform::Sprite* sprite) {
  if (sprite == nullptr) return;
  if (platform::CanvasImage* image = Image()) image->SetSprite(sprite);
}

void ImageBind::Start() {
  // A name written in the template is bound when the node first runs.
  if (!_setOnce && !_spriteName.empty()) {
    std::string name = _spriteName;
    _spriteName.clear();
    SetSprite(name, _instant);
  }
}

void ImageBind::OnDestroy() {
  if (_spriteContainer) _spriteContainer->Release();
}

void ImageBind::Describe(platform::Fields<ImageBind>& f) {
  f.Optional("spriteName", &ImageBind::_spriteName)
      .Optional("spriteSearchOrder", &ImageBind::_spriteSearchOrder)
      .Optional("instant", &ImageBind::_instant)
      .Optional("enableScaling", &ImageBind::_enableScaling)
      .Optional("baseScale", &ImageBind::_baseScale);
}

}  // namespace orvik::gui
