/*
 * Ties a camera to a canvas image through a texture that the overlay owns. `Awake` creates the
 * texture and connects both ends, `UpdTexture` replaces it later, and `OnDestroy` disconnects
 * them. The last overlay to wake is the one `Instance` returns.
 */
#include "engine/rendering/overlay.h"

#include "engine/rendering/render_quality_service.h"
#include "platform/canvas/image_graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::engine {

Overlay::Overlay() = default;

Overlay::~Overlay() = default;

std::optional<int> Overlay::GetLayer() {
  Overlay* overlay = Instance();
  if (overlay == nullptr) return std::nullopt;
  platform::Camera* camera = overlay->_camera.Get();
  if (camera == nullptr) return std::nullopt;
  return camera->OwnerNode().Layer();
}

void Overlay::Describe(platform::Fields<Overlay>& f) {
  f.Optional("camera", &Overlay::_camera)
      .Optional("raw", &Overlay::_raw)
      .Optional("alphaChannel", &Overlay::_alphaChannel);
}

void Overlay::Awake() {
  _instance = generic::Ref<Overlay>(this);
  // The texture must exist before the lines below hand it out. On this first call `UpdTexture`
  // skips a camera or image that has no texture yet, so both are connected here explicitly.
  UpdTexture();
  if (platform::Camera* camera = _camera.Get()) camera->SetTargetTexture(_render.get());
  if (platform::RawImage* raw = _raw.Get()) {
    raw->SetTexture(&_render->Color());
    raw->SetFlipped(true);
    Toggle(true);
  }
}

void Overlay::OnDestroy() {
  // The camera and the image must not keep a texture that goes with the overlay.
  if (platform::Camera* camera = _camera.Get(); camera && camera->TargetTexture() == _render.get())
    camera->SetTargetTexture(nullptr);
  if (platform::RawImage* raw = _raw.Get(); raw && _render && raw->GetTexture() == &_render->Color())
    raw->SetTexture(nullptr);
}

void Overlay::UpdTexture() {
  // The divisor 2 halves each side: a 1920x1080 screen gives 960x540. Assigning frees the former
  // target, so a camera or image already using one is pointed at the new one below.
  _render = render_quality::Service().GetRenderTexture(2, _alphaChannel);
  if (platform::Camera* camera = _camera.Get(); camera && camera->TargetTexture() != nullptr)
    camera->SetTargetTexture(_render.get());
  if (platform::RawImage* raw = _raw.Get(); raw && raw->GetTexture() != nullptr)
    raw->SetTexture(&_render->Color());
}

// Hides or shows only the image's node; the camera and its target are left as they are.
void Overlay::Toggle(bool value) {
  if (platform::RawImage* raw = _raw.Get()) raw->OwnerNode().SetActive(value);
}

void RenderRoot::Describe(platform::Fields<RenderRoot>& f) {
  f.Optional("render", &RenderRoot::_render).Optional("renderRoot", &RenderRoot::_renderRoot);
}

void RenderRoot::Awake() { render_quality::Service().Initialize(_render.Get(), _renderRoot.Get()); }

}  // namespace orvik::engine
