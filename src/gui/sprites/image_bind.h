#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class CanvasImage;
struct Sprite;
}  // namespace orvik::platform

namespace orvik::gui {

// Binds the canvas image on its node to a sprite name, found at once or through the deferred queue
// with a placeholder meanwhile; "name?1.5" also scales the node by 1.5.
class ImageBind : public platform::Component {
 public:
  static constexpr std::string_view Delimiter = "?";

  std::string _spriteName;
  SpriteSearchOrder _spriteSearchOrder = SpriteSearchOrder::Bundles;
  bool _instant = false;
  bool _enableScaling = true;
  glm::vec3 _baseScale{1, 1, 1};

  const std::string& SpriteName();
  void SetSpriteName(std::string value) { SetSprite(std::move(value), _instant); }
  void SetSprite(std::string value, bool instant);
  void SetPlaceholder(const platform::Sprite* sprite) { _placeholder = sprite; }
  const platform::Sprite* Placeholder() const { return _placeholder; }
  bool Instant() const { return _instant; }
  void SetInstant(bool instant) { _instant = instant; }
  bool EnableScaling() const { return _enableScaling; }
  void SetEnableScaling(bool enable) { _enableScaling = enable; }
  platform::CanvasImage* Image();
  // The image's colour; white without an image.
  platform::Color Color();
  void SetColor(platform::Color color);
  virtual void SetupSprite(const platform::Sprite* sprite);

  // The name before the first "?", and the number after it ("." or "," as the decimal point), else -1.
  static std::string ParseName(std::string_view inner, float& scale);

  void Start() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ImageBind>& f);

 protected:
 private:
  const platform::Sprite* _placeholder = nullptr;
  generic::Ref<platform::CanvasImage> _image;
  std::shared_ptr<SpriteContainer> _spriteContainer;
  bool _setOnce = false;
  bool _nameKnown = false;
};

}  // namespace orvik::gui
