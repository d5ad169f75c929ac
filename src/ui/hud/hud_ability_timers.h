#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
class GridLayout;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
struct AbilityInfo;
}

namespace orvik::ui {

// One slot of the active-ability timers: the ability's icon under a radially draining overlay.
class HudAbilityTimer : public platform::Component {
 public:
  bool IsEnabled() const;
  void SetIsEnabled(bool value);
  void Enable(const std::string& abilitySpriteName);
  void SetOverlay(double normalizedDuration);
  void Disable() { SetIsEnabled(false); }
  float Overlay() const;
  static void Describe(platform::Fields<HudAbilityTimer>& f);

 private:
  generic::Ref<gui::ImageBind> _ability;
  generic::Ref<platform::CanvasImage> _overlay;
};

// A small grid of the abilities that are running now, one slot each, filled in grid order.
class HudAbilityTimers : public platform::Component {
 public:
  void Init();
  void OnAbilityUpdated(const model::AbilityInfo& info);
  // The slot showing that ability, or null.
  HudAbilityTimer* SlotOf(config::AbilityType type) const;

  void Awake() override { Init(); }
  static void Describe(platform::Fields<HudAbilityTimers>& f);

 private:
  std::vector<generic::Ref<HudAbilityTimer>> _timers;
  generic::Ref<platform::GridLayout> _layout;
  std::map<config::AbilityType, generic::Ref<HudAbilityTimer>> _activeTimers;
  bool _inited = false;
};

}  // namespace orvik::ui
