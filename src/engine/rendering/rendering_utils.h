#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {
class Camera;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

// The render pipeline's own settings of a camera, kept beside it on its node.
class CameraRenderData final : public platform::Component {
 public:
  bool renderPostProcessing = false;

  static void Describe(platform::Fields<CameraRenderData>& f);
};

// Switching a camera's post-processing.
struct RenderingUtils {
  // None for a missing camera or one without pipeline settings.
  static CameraRenderData* GetCameraData(const platform::Camera* camera);
  // False when the camera has no pipeline settings.
  static bool TogglePostprocessing(const platform::Camera* camera, bool value);
};

}  // namespace orvik::engine
