/*
 * Films avatar models into textures, one stage per model name. GetTexture returns the texture of a
 * known name or clones the stage template, places it clear of the others and lets its render
 * component create the target, add the model and aim the camera. That component owns the target,
 * so the texture pointers handed out hold only until it releases it.
 */
#include "onboarding/tiny/tiny_avatars.h"

#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::onboarding {

TinyClickerAvatarRender::~TinyClickerAvatarRender() { Release(); }

void TinyClickerAvatarRender::Initialize(int width, int height, const platform::TemplateRef& model) {
  _render = platform::RenderTarget::Create(width, height, 24);
  _render->SetName("tiny_avatar_" + model.Name());
  // A stage without an avatar root takes the model directly under its own node.
  platform::Node* root = _avatarRoot.Get() ? _avatarRoot.Get() : &OwnerNode();
  _avatar = &model.Instantiate(root);
  if (auto* camera = _camera.Get()) camera->SetTargetTexture(_render.get());
}

platform::Texture* TinyClickerAvatarRender::RenderTexture() const {
  return _render ? &_render->Color() : nullptr;
}

void TinyClickerAvatarRender::OnDestroy() { Release(); }

// Reached from both OnDestroy and the destructor; the second call finds no target and does
// nothing.
void TinyClickerAvatarRender::Release() {
  if (!_render) return;
  // The camera holds a plain pointer to the target, so it is detached before the target is freed,
  // but only if it still films into this one.
  if (auto* camera = _camera.Get(); camera && camera->TargetTexture() == _render.get())
    camera->SetTargetTexture(nullptr);
  _render.reset();
}

void TinyClickerAvatarRender::Describe(platform::Fields<TinyClickerAvatarRender>& f) {
  f.Optional("_avatarRoot", &TinyClickerAvatarRender::_avatarRoot)
      .Optional("_camera", &TinyClickerAvatarRender::_camera);
}

void TinyClickerAvatars::Toggle(bool value) {
  platform::Node* roots = _roots.Get();
  if (roots && roots->ActiveSelf() != value) roots->SetActive(value);
}

platform::Texture* TinyClickerAvatars::GetTexture(const std::string& name) {
  // A name whose stage has since gone gives null and is not filmed again.
  if (auto* known = _renders.Find(name)) return known->Get() ? (*known)->RenderTexture() : nullptr;
  const platform::TemplateRef* model = nullptr;
  for (const auto& candidate : _models) {
    try {
      // A template whose prototype throws is passed over and the search goes on. With no early
      // exit, the last of several models sharing a name wins.
      if (candidate && candidate.Prototype().Name() == name) model = &candidate;
    } catch (const std::exception&) {
    }
  }
  platform::Node* roots = _roots.Get() ? _roots.Get() : &OwnerNode();
  // Tested before cloning, so an unknown name leaves neither a stage nor an entry behind.
  if (!model || !_render) return nullptr;
  platform::Node& copy = _render.Instantiate(roots);
  // Stages stand at 100, 200, 300 and so on along x.
  _currentPos += 100;
  copy.SetLocalPosition({_currentPos, 0, 0});
  auto* render = copy.GetComponent<TinyClickerAvatarRender>();
  if (!render) return nullptr;
  render->Initialize(_width, _height, *model);
  _renders.Set(name, generic::Ref<TinyClickerAvatarRender>(render));
  return render->RenderTexture();
}

void TinyClickerAvatars::Describe(platform::Fields<TinyClickerAvatars>& f) {
  f.Optional("render", &TinyClickerAvatars::_render)
      .Optional("_roots", &TinyClickerAvatars::_roots)
      .Optional("models", &TinyClickerAvatars::_models)
      .Optional("width", &TinyClickerAvatars::_width)
      .Optional("height", &TinyClickerAvatars::_height);
}

}  // namespace orvik::onboarding
