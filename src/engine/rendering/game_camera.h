// The base of the game's cameras: which camera is in use and the object that carries it.
#pragma once

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Camera;
class Node;
}  // namespace orvik::platform

namespace orvik::engine {

// What scenes know of a game camera.
class IGameCamera {
 public:
  virtual ~IGameCamera() = default;
  virtual platform::Camera* Camera() const = 0;
  virtual platform::Node& Root() const = 0;
  virtual void Toggle(bool value) = 0;
  virtual bool Toggled() const = 0;
  virtual bool Controlled() const = 0;
  virtual void SetControlled(bool value) = 0;
  virtual void Shake() = 0;
  virtual void UpdateViewport() = 0;
  // Takes the camera of `root`, or the first below it; false, changing nothing, without one.
  virtual bool SetCamera(platform::Node* root) = 0;
};

class BaseGameCamera : public platform::Component, public IGameCamera {
 public:
  // Screen offsets shared by every game camera, set by the scenes: what the panels beside and above
  // the scene take of the screen.
  static inline float LeftOffset = 0;
  static inline float TopOffset = 0;
  static inline float RightOffset = 0;
  // The screen in pixels, as the render-quality service reports it.
  static int ScreenWidth();
  static int ScreenHeight();

  platform::Camera* Camera() const override { return _mainCamera.Get(); }
  platform::Node& Root() const override { return OwnerNode(); }
  void Toggle(bool value) override;
  bool Toggled() const override;
  bool Controlled() const override { return _controlled; }
  void SetControlled(bool value) override { _controlled = value; }
  void Shake() override {}
  void UpdateViewport() override {}
  bool SetCamera(platform::Node* root) override;

  platform::Node* CameraRoot() const { return _cameraRoot.Get(); }
  glm::vec3 Pos() const;
  void SetPos(glm::vec3 position);

 private:
  generic::Ref<platform::Camera> _mainCamera;
  generic::Ref<platform::Node> _cameraRoot;
  bool _controlled = false;
};

}  // namespace orvik::engine
