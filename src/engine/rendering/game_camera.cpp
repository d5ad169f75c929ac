/*
 * Implements the camera base on top of its own node: toggling and position act on that node, and
 * `SetCamera` hangs the object carrying the real camera below it. Screen sizes come from whichever
 * render-quality service is current.
 */
#include "engine/rendering/game_camera.h"

#include "engine/rendering/render_quality_service.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"

namespace orvik::engine {

int BaseGameCamera::ScreenWidth() { return render_quality::Service().ScreenWidth(); }

int BaseGameCamera::ScreenHeight() { return render_quality::Service().ScreenHeight(); }

void BaseGameCamera::Toggle(bool value) { OwnerNode().SetActive(value); }

bool BaseGameCamera::Toggled() const { return OwnerNode().ActiveSelf(); }

bool BaseGameCamera::SetCamera(platform::Node* root) {
  if (!root) return false;
  platform::Camera* camera = root->GetComponent<platform::Camera>();
  if (!camera) camera = root->GetComponentInChildren<platform::Camera>();
  if (!camera) return false;
  // Both checks have passed by now, so a failed call leaves the former camera in use. Passing the
  // same root again must not destroy it, hence the comparison.
  if (platform::Node* previous = _cameraRoot.Get(); previous && previous != root) previous->Destroy();
  // A camera on the game camera's own node stays where it is.
  if (root != &OwnerNode()) root->SetParent(&OwnerNode(), true);
  _cameraRoot = generic::Ref<platform::Node>(root);
  _mainCamera = generic::Ref<platform::Camera>(camera);
  return true;
}

glm::vec3 BaseGameCamera::Pos() const { return OwnerNode().Position(); }

void BaseGameCamera::SetPos(glm::vec3 position) { OwnerNode().SetPosition(position); }

}  // namespace orvik::engine
