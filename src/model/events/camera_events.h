#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/world/camera_render_listener.h"

namespace orvik::model {

// Placed beside a camera: runs its callbacks just before and just after that camera draws. An empty
// callback is skipped.
class CameraEvents final : public platform::Component, public platform::ICameraRenderListener {
 public:
  std::vector<std::function<void()>> PreRender;
  std::vector<std::function<void()>> PostRender;

  void OnPreRender(platform::Camera& camera) override;
  void OnPostRender(platform::Camera& camera) override;
};

}  // namespace orvik::model
