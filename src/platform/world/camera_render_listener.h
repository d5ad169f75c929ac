#pragma once

namespace orvik::platform {

class Camera;
class Renderer;
class RenderTarget;

// Implemented by a component placed beside a camera: told just before and just after that camera
// draws, while the component is active and enabled.
class ICameraRenderListener {
 public:
  virtual ~ICameraRenderListener() = default;
  virtual void OnPreRender(Camera& camera) = 0;
  virtual void OnPostRender(Camera& camera) = 0;
};

// Implemented by a component placed beside a camera that draws into its own target: works on the
// finished image (a blur, for instance) after the camera has drawn and before it is told it is done.
class ICameraImageEffect {
 public:
  virtual ~ICameraImageEffect() = default;
  virtual void OnRenderImage(Renderer& renderer, RenderTarget& image) = 0;
};

}  // namespace orvik::platform
