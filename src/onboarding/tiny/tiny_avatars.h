// Hero portraits for the onboarding canvases: each avatar model is filmed once by its own camera
// into a texture, on a stage of its own to the right of the previous one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "generic/lifetime/ref.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Camera;
class RenderTarget;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class TinyClickerAvatarRender final : public platform::Component {
 public:
  generic::Ref<platform::Node> _avatarRoot;
  generic::Ref<platform::Camera> _camera;

  ~TinyClickerAvatarRender() override;
  void Initialize(int width, int height, const platform::TemplateRef& model);
  platform::Texture* RenderTexture() const;
  void OnDestroy() override;
  static void Describe(platform::Fields<TinyClickerAvatarRender>& f);

 private:
  void Release();
  std::unique_ptr<platform::RenderTarget> _render;
  generic::Ref<platform::Node> _avatar;
};

class TinyClickerAvatars final : public platform::Component {
 public:
  platform::TemplateRef _render;
  generic::Ref<platform::Node> _roots;
  // The avatar models this canvas knows, each found by its root's name.
  std::vector<platform::TemplateRef> _models;
  int _width = 256;
  int _height = 256;

  void Toggle(bool value);
  // None for a model the scene does not know; a name is filmed once.
  platform::Texture* GetTexture(const std::string& name);
  std::size_t RenderCount() const { return _renders.size(); }
  static void Describe(platform::Fields<TinyClickerAvatars>& f);

 private:
  generic::OrderedMap<std::string, generic::Ref<TinyClickerAvatarRender>> _renders;
  float _currentPos = 0;
};

}  // namespace orvik::onboarding
