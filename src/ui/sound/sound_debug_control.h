#pragma once

#include <array>
#include <utility>

#include "engine/sound/sound_notifier.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The developer's switches for the sound categories of a "--sound-debug" run: one check box a
// category, read from the sound controller's mask and written back to it. Outside such a run it
// takes itself away.
class SoundDebugControl final : public platform::Component {
 public:
  void Start() override;
  void Update(const platform::FrameTime& time) override;
  void OnToggleChanged(bool value);
  static void Describe(platform::Fields<SoundDebugControl>& f);

 private:
  void ShowMask();
  std::array<std::pair<platform::Toggle*, engine::SoundSetting>, 4> Switches() const;

  generic::Ref<platform::Toggle> _clicker, _autochess, _battler, _ui;
  bool _shown = false;
};

}  // namespace orvik::ui
