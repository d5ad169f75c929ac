#pragma once

#include <optional>

#include "config/abilities/ability_entries.h"
#include "generic/routines/steps.h"
#include "model/abilities/abilities.h"
#include "model/gameplay/scene_controller.h"
#include "ui/hud/shortcut_types.h"

namespace orvik::ui {

using model::IGameplayHelper;

// The game HUD's mediator as other screens and commands reach it.
class IGameHUDMediator {
 public:
  virtual ~IGameHUDMediator() = default;
  virtual void ToggleMobInfo(bool on) = 0;
  // The clan chat screen turns the HUD's chat preview off while it is open.
  virtual void ToggleChatPreview(bool enable) = 0;
  virtual void HideAnimations() = 0;
  // The PvP banner, run while the fight's scene fades in; it ends at once without the HUD.
  virtual generic::Steps ShowPVPMessage() = 0;
  virtual ShortcutButtonState GetShortcutButtonState(ShortcutButtonType type) const = 0;
};

// The abilities panel's mediator as the HUD and the shortcut bar reach it.
class IAbilitiesUIMediator {
 public:
  virtual ~IAbilitiesUIMediator() = default;
  // 0 hidden to 1 fully shown.
  virtual float NormalizedPanelPosition() const = 0;
  virtual void ShowAscendTheWorldDialogue(bool hidePanelOnCancel, bool showAbilityIcon) = 0;
  // The ability of that type as it stands now, or none.
  virtual std::optional<model::AbilityInfo> GetAbilityInfo(config::AbilityType type) const = 0;
};

}  // namespace orvik::ui
