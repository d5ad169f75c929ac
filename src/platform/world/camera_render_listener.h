#pragma once

namespace orvik::platform {

class Camera;

// Implemented by a component placed beside a camera: told just before and just after that camera
// draws, while the component is active and enabled.
class ICameraRenderListener {
 public:
  virtual ~ICameraRenderListener() = default;
  virtual void OnPreRender(Camera& camera) = 0;
  virtual void OnPostRender(Camera& camera) = 0;
};

}  // namespace orvik::platform
