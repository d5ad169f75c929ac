// Renders one camera into a half-resolution texture shown by a canvas image, and hands the scene's
// full-screen render image to the render-quality service.
#pragma once

#include <memory>
#include <optional>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Camera;
class Node;
class RawImage;
class RenderTarget;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class Overlay final : public platform::Component {
 public:
  Overlay();
  ~Overlay() override;
  static Overlay* Instance() { return _instance.Get(); }
  // The layer of the overlay camera's object; none without an overlay or a camera.
  static std::optional<int> GetLayer();

  generic::Ref<platform::Camera> _camera;
  generic::Ref<platform::RawImage> _raw;
  bool _alphaChannel = false;

  // A new texture at half the screen's size from the render-quality service.
  void UpdTexture();
  void Toggle(bool value);
  platform::RenderTarget* RenderTexture() const { return _render.get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<Overlay>& f);

 private:
  static inline generic::Ref<Overlay> _instance;
  std::unique_ptr<platform::RenderTarget> _render;
};

class RenderRoot final : public platform::Component {
 public:
  generic::Ref<platform::RawImage> _render;
  generic::Ref<platform::Node> _renderRoot;

  void Awake() override;
  static void Describe(platform::Fields<RenderRoot>& f);
};

}  // namespace orvik::engine
