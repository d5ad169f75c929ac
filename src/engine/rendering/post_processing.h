// Post-processing volumes: a profile of effect overrides placed beside a camera, applied to the
// camera's finished image while the camera's pipeline settings ask for post-processing.
#pragma once

#include <memory>
#include <optional>

#include "platform/scene/component.h"
#include "platform/world/camera_render_listener.h"

namespace orvik::platform {
class RenderTarget;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

// Smears what moves across the screen: each frame keeps `intensity` of the one before it. An
// inactive override leaves the image as the camera drew it.
struct MotionBlur {
  static constexpr float MaxIntensity = 0.95F;
  bool active = true;
  float intensity = 0.5F;  // 0 to 1; above `MaxIntensity` counts as it, so that the image still moves
};

// The overrides a volume applies, at most one of each kind.
struct VolumeProfile {
  std::optional<MotionBlur> motionBlur;
};

// A volume beside a camera that draws into its own target. In templates, `motionBlur="true"` gives its
// profile a motion-blur override of `motionBlurIntensity`.
class Volume final : public platform::Component, public platform::ICameraImageEffect {
 public:
  Volume();
  ~Volume() override;

  // The profile, made from the template's fields on first use, whichever component asks first.
  VolumeProfile& Profile();

  // Whether the finished image of the camera beside it goes through the profile: the camera's pipeline
  // settings ask for post-processing and an active override has something to do.
  bool Applies();
  void OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) override;

  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<Volume>& f);

 private:
  bool _motionBlur = false;
  float _motionBlurIntensity = 0.5F;
  std::optional<VolumeProfile> _profile;
  // The last image that left the volume, and the target the next one is mixed into.
  std::unique_ptr<platform::RenderTarget> _history;
  std::unique_ptr<platform::RenderTarget> _mixed;
};

}  // namespace orvik::engine
