// The per-camera lighting environments as the layers below the application reach them.
#pragma once

namespace orvik::platform {
class Camera;
class Scene;
}  // namespace orvik::platform

namespace orvik::engine {

// Registers a loaded scene's camera to render with that scene's own ambient light, sky and lights.
class IRenderController {
 public:
  virtual ~IRenderController() = default;
  // False without a scene or a camera.
  virtual bool SetScene(platform::Scene* scene, platform::Camera* camera, bool light) = 0;
};

namespace render_controller {
// The application's, or none before it sets one.
IRenderController* Service();
// The service must outlive its use; null takes it away.
void SetService(IRenderController* service);
// Through the service; false without one, as for a missing scene or camera.
bool SetScene(platform::Scene* scene, platform::Camera* camera, bool light);
}  // namespace render_controller

}  // namespace orvik::engine
