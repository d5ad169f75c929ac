/*
 * Holds one unowned pointer to the current controller; `SetScene` forwards to it and answers false
 * while none is set, so callers need no null check.
 */
#include "engine/rendering/render_controller_service.h"

namespace orvik::engine {

namespace {

IRenderController*& Current() {
  static IRenderController* current = nullptr;
  return current;
}

}  // namespace

IRenderController* render_controller::Service() { return Current(); }

void render_controller::SetService(IRenderController* service) { Current() = service; }

bool render_controller::SetScene(platform::Scene* scene, platform::Camera* camera, bool light) {
  IRenderController* service = Current();
  return service != nullptr && service->SetScene(scene, camera, light);
}

}  // namespace orvik::engine
