/*
 * Blends each finished camera image with the volume's previous output, which gives a trail behind
 * moving things. `Applies` decides for each frame, and two targets swap roles so that one holds
 * the last result while the other receives the next.
 */
#include "engine/rendering/post_processing.h"

#include <algorithm>
#include <utility>

#include "engine/fx/image_passes.h"
#include "engine/rendering/rendering_utils.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

Volume::Volume() = default;

Volume::~Volume() = default;

void Volume::Describe(platform::Fields<Volume>& f) {
  f.Optional("motionBlur", &Volume::_motionBlur)
      .Optional("motionBlurIntensity", &Volume::_motionBlurIntensity);
}

VolumeProfile& Volume::Profile() {
  // The template fields are read only once; later changes must be made on the returned profile.
  if (!_profile) {
    _profile.emplace();
    if (_motionBlur) _profile->motionBlur = MotionBlur{.active = true, .intensity = _motionBlurIntensity};
  }
  return *_profile;
}

bool Volume::Applies() {
  const auto* data = OwnerNode().GetComponent<CameraRenderData>();
  if (data == nullptr || !data->renderPostProcessing) return false;
  const std::optional<MotionBlur>& blur = Profile().motionBlur;
  return blur && blur->active && blur->intensity > 0;
}

void Volume::OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) {
  if (!Applies()) {
    // What was kept belongs to frames that were not smeared; blending it in later would show a
    // picture from the moment the effect went off.
    _history.reset();
    _mixed.reset();
    return;
  }
  const int w = image.Width();
  const int h = image.Height();
  // The first frame, or one after a size change, has nothing to blend with: it is only remembered
  // and leaves unchanged.
  if (!_history || _history->Width() != w || _history->Height() != h) {
    image_passes::Copy(renderer, image.Color(), image_passes::Temporary(_history, w, h));
    return;
  }
  const float kept = std::clamp(Profile().motionBlur->intensity, 0.0F, MotionBlur::MaxIntensity);
  platform::RenderTarget& mixed = image_passes::Temporary(_mixed, w, h);
  image_passes::Mix(renderer, image.Color(), _history->Color(), kept, mixed);
  image_passes::Copy(renderer, mixed.Color(), image);
  // The result becomes the history, so trails fade step by step: at intensity 0.5 a vanished dot
  // keeps 0.5, then 0.25, then 0.125. The old history is the next frame's mixing target.
  std::swap(_history, _mixed);
}

void Volume::OnDisable() {
  _history.reset();
  _mixed.reset();
}

void Volume::OnDestroy() { OnDisable(); }

}  // namespace orvik::engine
