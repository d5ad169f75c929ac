/*
 * Each round runs on one timer: Update waits out a drawn period, rolls once for a sweep and clears
 * the round when it ends, then LateUpdate turns the timer into a sweep position and writes it to
 * the image. The period and the roll are optionals, where empty means not drawn yet in this round.
 * The material is made by the first SetupMaterial that finds an image, a renderer and a base
 * material. After that only values that differ are written, so a waiting line of steady size
 * changes nothing.
 */
#include "features/chat/ui/chat_king_animation.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

#include "generic/random/random.h"
#include "generic/random/weighted.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/templates/fields.h"

namespace orvik::features::chat {
namespace {

constexpr int kShineSize = 64;

// A texture property's scale and offset, kept as one value beside the property.
int TransformId(const std::string& property) { return platform::Material::PropertyId(property + "_ST"); }

// The scale sits in x and y, the offset in z and w. A property with no stored value, or with one
// of another type, reads as scale 1 and offset 0.
glm::vec4 TransformOf(const platform::Material& material, const std::string& property) {
  const platform::Material::Value* value = material.Find(TransformId(property));
  const glm::vec4* st = value ? std::get_if<glm::vec4>(value) : nullptr;
  return st ? *st : glm::vec4(1, 1, 0, 0);
}

}  // namespace

ChatKingAnimation::ChatKingAnimation() = default;
ChatKingAnimation::~ChatKingAnimation() = default;

platform::Texture* ChatKingAnimation::ShineTexture() {
  if (_texture) return _texture.get();
  // Main thread only, as every component: the lines on screen share what the first one made.
  static std::weak_ptr<platform::Texture> shared;
  // The shared pointer is weak, so the components own the texture: once the last of them is gone
  // this lock fails and the next call draws a new one.
  if ((_texture = shared.lock())) return _texture.get();
  // A band leaning a little to the right, brightest along its middle, fading out well before either
  // side, so that the clamped edges sampled before and after a sweep show nothing.
  platform::Image image(kShineSize, kShineSize);
  for (int y = 0; y < kShineSize; ++y) {
    const float v = (static_cast<float>(y) + 0.5F) / kShineSize;
    for (int x = 0; x < kShineSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5F) / kShineSize;
      // The middle of the band runs from u 0.4 at v 0 to u 0.6 at v 1, and the glow ends 0.12 to
      // either side of it. The light thus stays between about 0.28 and 0.72.
      const float across = std::abs(u - 0.5F - (v - 0.5F) * 0.2F) / 0.12F;
      const float glow = std::clamp(1 - across * across, 0.0F, 1.0F);
      // Squaring the glow softens the edge: halfway out, across is 0.5, the glow 0.75 and the
      // alpha 143 instead of 191.
      const auto alpha = static_cast<std::uint8_t>(std::lround(glow * glow * 255));
      image.Set(x, y, {255, 255, 255, alpha});
    }
  }
  _texture = platform::Texture::FromImage(std::move(image));
  shared = _texture;
  return _texture.get();
}

// With a period of 4 and a duration of 1, a timer of 4.25 gives 0.25. The roll is not asked here:
// a refused round is cleared in the same Update that ends its wait, so the position stays 0.
float ChatKingAnimation::SweepPosition() const {
  if (!_period) return 0;
  // A zero duration must not reach the division below; the sweep is then a plain step.
  if (_duration <= 0) return _timer >= *_period ? 1.0F : 0.0F;
  return std::clamp((_timer - *_period) / _duration, 0.0F, 1.0F);
}

void ChatKingAnimation::SetupMaterial(float t) {
  platform::RawImage* image = _image.Get();
  platform::Graphic* renderer = _renderer.Get();
  if (image == nullptr || renderer == nullptr || _baseMaterial.empty()) return;
  // Done once for the component's life: a base material named later does not replace this copy.
  if (!_materialChanged) {
    _material.emplace(_baseMaterial);
    _material->Set(_property0, ShineTexture());
    renderer->SetBlend(_material->Blend());
    _materialChanged = true;
  }
  platform::Material& material = *_material;
  const platform::Rect& rect = image->Rectangle().LocalRect();
  glm::vec4 scaled = TransformOf(material, _property0);
  if (_nativeTextureSize.x > 0.1F && _nativeTextureSize.y > 0.1F) {
    // An image 256 wide, with the default scale of 10 and native width of 128, gets 256 * 10 / 128
    // = 20 across.
    const glm::vec2 scale{rect.width * _textureScale / _nativeTextureSize.x,
                          rect.height * _textureScale / _nativeTextureSize.y};
    if (scale.x != scaled.x || scale.y != scaled.y) {
      scaled.x = scale.x;
      scaled.y = scale.y;
      material.Set(TransformId(_property0), scaled);
    }
  }
  glm::vec4 moved = TransformOf(material, _property1);
  // Sweep positions 0 to 1 become offsets -1 to 1, so 0.25 gives -0.5. The rest of the stored
  // value is kept.
  const float offset = 2 * t - 1;
  if (offset != moved.z) {
    moved.z = offset;
    material.Set(TransformId(_property1), moved);
  }
  // The raw image samples its one texture through its rectangle: the scaled property's size and the
  // moved property's position.
  if (image->GetTexture() != material.GetTexture(platform::Material::PropertyId(_property0)))
    image->SetTexture(material.GetTexture(platform::Material::PropertyId(_property0)));
  const platform::Rect uv{moved.z, moved.w, scaled.x, scaled.y};
  const platform::Rect& now = image->UvRect();
  if (uv.x != now.x || uv.y != now.y || uv.width != now.width || uv.height != now.height)
    image->SetUvRect(uv);
}

// Shows the resting position at once. The timer and the draws are kept from before the line was
// switched off.
void ChatKingAnimation::OnEnable() { SetupMaterial(0); }

void ChatKingAnimation::Update(const platform::FrameTime& time) {
  generic::Random& random = Random != nullptr ? *Random : generic::random_utils::Shared();
  _timer += static_cast<float>(time.delta);
  // Drawn once and kept for the round; a new draw each frame would keep moving the end of the
  // wait.
  if (!_period) _period = generic::random_extensions::Range(random, _periodMin, _periodMax);
  if (_timer < *_period) return;
  // Rolled once as well, since a second roll during the sweep could cut it short.
  if (!_canPlay) _canPlay = generic::random_extensions::NextFloat(random) < _procProbability;
  // With a period of 4 and a duration of 1, a granted round ends at 5 and a refused one at 4.
  if (*_canPlay && _timer < *_period + _duration) return;
  _timer = 0;
  _canPlay.reset();
  _period.reset();
}

void ChatKingAnimation::LateUpdate(const platform::FrameTime& /*time*/) { SetupMaterial(SweepPosition()); }

void ChatKingAnimation::Describe(platform::Fields<ChatKingAnimation>& f) {
  f.Optional("_image", &ChatKingAnimation::_image)
      .Optional("_renderer", &ChatKingAnimation::_renderer)
      .Optional("_duration", &ChatKingAnimation::_duration)
      .Optional("_procProbability", &ChatKingAnimation::_procProbability)
      .Optional("_periodMin", &ChatKingAnimation::_periodMin)
      .Optional("_periodMax", &ChatKingAnimation::_periodMax)
      .Optional("_property1", &ChatKingAnimation::_property1)
      .Optional("_property0", &ChatKingAnimation::_property0)
      .Optional("_baseMaterial", &ChatKingAnimation::_baseMaterial)
      .Optional("_nativeTextureSize", &ChatKingAnimation::_nativeTextureSize)
      .Optional("_textureScale", &ChatKingAnimation::_textureScale)
      .Optional("_editorTest", &ChatKingAnimation::_editorTest);
}

}  // namespace orvik::features::chat
