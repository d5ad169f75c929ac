/*
 * Two independent components driven by scene callbacks. LoadingScene moves its camera in Awake,
 * switches it off in Start and leaves a routine to switch it on again. SmallLocalize writes one
 * text into up to two labels, and its instances share the table they read.
 */
#include "ui/client/loader_components.h"

#include "engine/orientation/orientation.h"
#include "generic/routines/instructions.h"
#include "localization/small_localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::ui {

namespace {
// Not owned: whoever sets the table keeps it alive for as long as a Setup may run.
localization::SmallLocalization* g_table = nullptr;
}  // namespace

platform::Camera* LoadingScene::FindCamera() const {
  return OwnerNode().GetComponentInChildren<platform::Camera>(platform::Search::IncludeInactive);
}

void LoadingScene::Awake() {
  platform::Camera* camera = FindCamera();
  _camera = generic::Ref<platform::Camera>(camera);
  if (!camera) return;
  platform::Node& node = camera->OwnerNode();
  glm::vec3 position = node.LocalPosition();
  // Only z depends on the orientation; x and y stay as the scene has them.
  position.z = engine::OR::Portrait() ? _portraitPos : _landscapePos;
  node.SetLocalPosition(position);
}

void LoadingScene::Start() {
  platform::Camera* camera = FindCamera();
  _camera = generic::Ref<platform::Camera>(camera);
  if (!camera) return;
  camera->SetEnabled(false);
  StartRoutine(ShowAfterAFrame());
}

generic::Steps LoadingScene::ShowAfterAFrame() {
  // Started before the updates, the routine steps once more in this same frame: the second step is
  // the next frame's.
  co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // The reference is asked again, because the camera may have gone while the routine waited.
  if (platform::Camera* camera = _camera.Get()) camera->SetEnabled(true);
}

void LoadingScene::Describe(platform::Fields<LoadingScene>& f) {
  f.Optional("landscapePos", &LoadingScene::_landscapePos)
      .Optional("portraitPos", &LoadingScene::_portraitPos);
}

void SmallLocalize::UseTable(localization::SmallLocalization* table) { g_table = table; }

void SmallLocalize::Setup() {
  // A label assigned in the template wins; otherwise the one on the same node is looked up and
  // kept.
  if (!_text) _text = generic::Ref<platform::Label>(OwnerNode().GetComponent<platform::Label>());
  localization::SmallLocalization& table = g_table ? *g_table : localization::SmallLocalization::Shared();
  // A missing key becomes visible on screen: the key Start gives "Not found: Start".
  std::string text = table.Contains(Key) ? table.Get(Key) : "Not found: " + Key;
  if (platform::Label* label = _text.Get()) label->SetText(text);
  if (platform::Label* label = _legacyText.Get(); label && label != _text.Get()) label->SetText(text);
}

void SmallLocalize::Start() {
  // _onEnable selects one of the two callbacks, so the first activation does not run Setup twice.
  if (!_onEnable) Setup();
}

void SmallLocalize::OnEnable() {
  if (_onEnable) Setup();
}

void SmallLocalize::Describe(platform::Fields<SmallLocalize>& f) {
  f.Required("key", &SmallLocalize::Key)
      .Optional("text", &SmallLocalize::_text)
      .Optional("legacyText", &SmallLocalize::_legacyText)
      .Optional("onEnable", &SmallLocalize::_onEnable);
}

}  // namespace orvik::ui
