// The shine on the realm's king's chat lines: now and then a band of light sweeps across the line.
// After a wait drawn between the shortest and the longest period, the sweep plays with a chance, over
// its duration, and the wait starts again. The shine draws through a copy of its base material: the
// texture's scale over the image follows the image's size, and the offset moves the band from one
// side to the other; the raw image carries both as its texture rectangle.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class Random;
}

namespace orvik::platform {
class Graphic;
class RawImage;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::chat {

class ChatKingAnimation final : public platform::Component {
 public:
  ChatKingAnimation();
  ~ChatKingAnimation() override;

  // Wired in the layout: the image that shows the shine, and the graphic that draws it.
  generic::Ref<platform::RawImage> _image;
  generic::Ref<platform::Graphic> _renderer;
  // Seconds of one sweep.
  float _duration = 1;
  // The chance that a sweep plays once its wait is over.
  float _procProbability = 0.5F;
  // The wait before a sweep, in seconds, drawn between these two.
  float _periodMin = 1;
  float _periodMax = 10;
  // The material's texture properties: the one moved by the sweep and the one scaled to the image.
  std::string _property1 = "_TextureSample1";
  std::string _property0 = "_TextureSample0";
  // The shader of the base material, which the image draws with through a copy of its own.
  std::string _baseMaterial;
  // The shine texture's own size; the scale is left alone while either side is 0.1 or less.
  glm::vec2 _nativeTextureSize{128, 128};
  float _textureScale = 10;
  // The sweep position a preview outside play shows.
  float _editorTest = 1;

  // The draws of the wait and the chance; the game's shared generator when none is given.
  generic::Random* Random = nullptr;

  // The material the image draws with, once made.
  const platform::Material* Material() const { return _material ? &*_material : nullptr; }
  // The shine texture, made in code: a soft band of light across the middle, clear at both sides. Every
  // king line draws the one texture, made for the first and freed with the last.
  platform::Texture* ShineTexture();
  // The sweep position now, 0 before a sweep and 1 at its end.
  float SweepPosition() const;

  void OnEnable() override;
  void Update(const platform::FrameTime& time) override;
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ChatKingAnimation>& f);

 private:
  // Makes the material on first use and sets its scale and offset for the sweep position t.
  void SetupMaterial(float t);

  std::optional<platform::Material> _material;
  bool _materialChanged = false;
  float _timer = 0;
  std::optional<bool> _canPlay;
  std::optional<float> _period;
  std::shared_ptr<platform::Texture> _texture;
};

}  // namespace orvik::features::chat
