// Softens the image of the camera it sits beside: down-sampled to a quarter and blurred a few times.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/world/camera_render_listener.h"

namespace orvik::platform {
class Material;
class RenderTarget;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class BlurEffect final : public platform::Component, public platform::ICameraImageEffect {
 public:
  BlurEffect();
  ~BlurEffect() override;
  std::int32_t iterations = 3;
  float blurSpread = 0.6F;
  std::string blurShader = "Orvik/Internal/Blur";

  // The blur material that every blur shares, made on first use; none while no blur runs.
  static const platform::Material* SharedMaterial();
  // The size the last image was blurred at, for tests and tools.
  int LastWidth() const { return _lastWidth; }
  int LastHeight() const { return _lastHeight; }

  // The image is taken down to a quarter with one four-tap pass, blurred `iterations` times with
  // taps 0.5 + i * blurSpread texels apart, and copied back.
  void OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) override;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<BlurEffect>& f);

 private:
  std::unique_ptr<platform::RenderTarget> _a;
  std::unique_ptr<platform::RenderTarget> _b;
  int _lastWidth = 0;
  int _lastHeight = 0;
};

}  // namespace orvik::engine
