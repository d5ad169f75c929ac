/*
 * Keeps four check boxes and the sound controller's category mask in step. The first update that
 * finds a controller copies its mask into the boxes; from then on data flows from the boxes to the
 * controller. Both directions walk the same table of toggle and bit pairs, so a box reads and
 * writes the same bit.
 */
#include "ui/sound/sound_debug_control.h"

#include <cstdint>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/toggle.h"
#include "ui/sound/sound_controller.h"

namespace orvik::ui {

void SoundDebugControl::Start() {
  if (!SoundController::IsDebugMode()) OwnerNode().SetActive(false);
}

void SoundDebugControl::Update(const platform::FrameTime&) {
  // The controller starts with the scene that holds it; the switches wait for it once.
  if (!_shown && SoundController::Instance() != nullptr) ShowMask();
}

std::array<std::pair<platform::Toggle*, engine::SoundSetting>, 4> SoundDebugControl::Switches() const {
  return {{{_clicker.Get(), engine::SoundSetting::Clicker},
           {_autochess.Get(), engine::SoundSetting::Autochess},
           {_battler.Get(), engine::SoundSetting::Battler},
           {_ui.Get(), engine::SoundSetting::UI}}};
}

void SoundDebugControl::ShowMask() {
  SoundController* sound = SoundController::Instance();
  if (sound == nullptr) return;
  // Set once a controller is there, so Update retries until then and later leaves the boxes as the
  // player set them.
  _shown = true;
  const auto mask = static_cast<std::int32_t>(sound->Settings());
  for (auto [toggle, bit] : Switches())
    if (toggle != nullptr) toggle->SetIsOn((mask & static_cast<std::int32_t>(bit)) != 0, false);
}

// The passed value is ignored: the mask is rebuilt from all the boxes, so it does not matter which
// one changed.
void SoundDebugControl::OnToggleChanged(bool) {
  SoundController* sound = SoundController::Instance();
  if (sound == nullptr) return;
  std::int32_t mask = 0;
  for (auto [toggle, bit] : Switches())
    if (toggle != nullptr && toggle->IsOn()) mask |= static_cast<std::int32_t>(bit);
  sound->SetSettings(static_cast<engine::SoundSetting>(mask));
}

void SoundDebugControl::Describe(platform::Fields<SoundDebugControl>& f) {
  f.Required("_clicker", &SoundDebugControl::_clicker)
      .Required("_autochess", &SoundDebugControl::_autochess)
      .Required("_battler", &SoundDebugControl::_battler)
      .Required("_ui", &SoundDebugControl::_ui)
      .Method("OnToggleChanged", &SoundDebugControl::OnToggleChanged);
}

}  // namespace orvik::ui
