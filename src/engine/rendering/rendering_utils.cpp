/*
 * Finds the pipeline settings component on a camera's own node and writes its post-processing
 * flag, treating a null camera and a node without that component alike.
 */
#include "engine/rendering/rendering_utils.h"

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::engine {

void CameraRenderData::Describe(platform::Fields<CameraRenderData>& f) {
  f.Optional("renderPostProcessing", &CameraRenderData::renderPostProcessing);
}

CameraRenderData* RenderingUtils::GetCameraData(const platform::Camera* camera) {
  if (camera == nullptr) return nullptr;
  return camera->OwnerNode().GetComponent<CameraRenderData>();
}

bool RenderingUtils::TogglePostprocessing(const platform::Camera* camera, bool value) {
  CameraRenderData* data = GetCameraData(camera);
  // Nothing is added to the node here, so the camera stays as it was.
  if (data == nullptr) return false;
  data->renderPostProcessing = value;
  return true;
}

}  // namespace orvik::engine
