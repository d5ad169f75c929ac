/*
 * Shows running abilities in a fixed pool of slots, each an icon with a fill overlay. Every
 * ability update goes through one method, which claims a free slot on activation, refreshes its
 * overlay while the ability runs, and frees it otherwise. A map from ability type to slot keeps an
 * ability in the same slot between updates.
 */
#include "ui/hud/hud_ability_timers.h"

#include <algorithm>
#include <cmath>

#include "gui/sprites/image_bind.h"
#include "model/abilities/abilities.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

bool HudAbilityTimer::IsEnabled() const { return OwnerNode().ActiveSelf(); }

void HudAbilityTimer::SetIsEnabled(bool value) { OwnerNode().SetActive(value); }

void HudAbilityTimer::Enable(const std::string& abilitySpriteName) {
  SetIsEnabled(true);
  if (auto* image = _ability.Get()) image->SetSpriteName(abilitySpriteName);
}

void HudAbilityTimer::SetOverlay(double normalizedDuration) {
  // std::clamp would pass NaN through, since its comparisons are all false; infinities also become
  // 0 here, not 1.
  if (!std::isfinite(normalizedDuration)) normalizedDuration = 0;
  if (auto* overlay = _overlay.Get())
    overlay->SetFillAmount(static_cast<float>(std::clamp(normalizedDuration, 0.0, 1.0)));
}

float HudAbilityTimer::Overlay() const {
  auto* overlay = _overlay.Get();
  return overlay ? overlay->FillAmount() : 0;
}

void HudAbilityTimer::Describe(platform::Fields<HudAbilityTimer>& f) {
  f.Optional("_ability", &HudAbilityTimer::_ability).Optional("_overlay", &HudAbilityTimer::_overlay);
}

void HudAbilityTimers::Init() {
  // Runs once, before the first slot is claimed; a second pass would hide slots already in use.
  if (_inited) return;
  _inited = true;
  for (auto& timer : _timers)
    if (auto* slot = timer.Get()) slot->Disable();
}

HudAbilityTimer* HudAbilityTimers::SlotOf(config::AbilityType type) const {
  auto found = _activeTimers.find(type);
  return found == _activeTimers.end() ? nullptr : found->second.Get();
}

void HudAbilityTimers::OnAbilityUpdated(const model::AbilityInfo& info) {
  auto* layout = _layout.Get();
  if (!layout) return;
  Init();
  HudAbilityTimer* slot = SlotOf(info.Type());
  // An activated but locked ability takes the other branch and gives up its slot.
  if (info.State == model::AbilityState::Activated && !info.Locked) {
    if (!slot) {
      for (auto& timer : _timers) {
        HudAbilityTimer* free = timer.Get();
        // A slot's own active flag marks it as taken. If none is free, the ability stays unshown
        // and tries again on its next update.
        if (!free || free->IsEnabled()) continue;
        free->Enable(info.Entry ? info.Entry->IconID : std::string());
        _activeTimers[info.Type()] = generic::Ref<HudAbilityTimer>(free);
        slot = free;
        break;
      }
    }
    // An ability of no duration at all has spent none of it.
    if (slot) slot->SetOverlay(info.Duration > 0 ? 1 - info.ActiveTimer / info.Duration : 0);
  } else if (slot) {
    slot->Disable();
    _activeTimers.erase(info.Type());
  }
  // The column count ends as it began.
  int columns = layout->Columns();
  layout->SetColumns(1);
  layout->SetColumns(columns);
}

void HudAbilityTimers::Describe(platform::Fields<HudAbilityTimers>& f) {
  f.Optional("timers", &HudAbilityTimers::_timers).Optional("layout", &HudAbilityTimers::_layout);
}

}  // namespace orvik::ui
