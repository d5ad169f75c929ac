// What the engine's rendering helpers ask of the application's render-quality service, and the one
// in force.
#pragma once

#include <memory>

namespace orvik::platform {
class Camera;
class Node;
class RawImage;
class RenderTarget;
}  // namespace orvik::platform

namespace orvik::engine {

class IRenderQualityService {
 public:
  virtual ~IRenderQualityService() = default;
  // The image that shows the scene's full-screen render texture, and the object that holds it.
  virtual void Initialize(platform::RawImage* render, platform::Node* root) = 0;
  // A new render texture of the screen's size divided by `div`; `alpha` asks for the 32-bit depth
  // buffer (24-bit otherwise).
  virtual std::unique_ptr<platform::RenderTarget> GetRenderTexture(int div, bool alpha) = 0;
  virtual void AddCamera(platform::Camera* camera) = 0;
  virtual void Setup(bool force) = 0;
  // The screen in pixels, whether or not a render texture is in use.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

namespace render_quality {
// The application's service; until one is set, a plain one that renders at the screen's size, knows
// no render image and keeps no cameras.
IRenderQualityService& Service();
// The service must outlive its use; null restores the plain one.
void SetService(IRenderQualityService* service);
}  // namespace render_quality

}  // namespace orvik::engine
