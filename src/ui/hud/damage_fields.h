#pragma once

#include "config/enumerations/enumerations.h"
#include "model/events/event_args.h"

namespace orvik::ui {

// Shows a changed damage stat on any view with damage fields: the PvP damage always, the damage per
// second and per tap only for the element that the fight is shown in.
template <class TView>
void ShowDamageStat(TView& view, const model::StatChangedEventArgs& args, config::Element shownElement) {
  switch (args.StatType) {
    case config::StatType::PVPDamage:
      view.SetPVPDamage(args.Value);
      break;
    case config::StatType::DPS:
      if (args.Element == shownElement) view.SetDPS(args.Value);
      break;
    case config::StatType::ClickDamage:
      if (args.Element == shownElement) view.SetClickDamage(args.Value);
      break;
    default:
      break;
  }
}

}  // namespace orvik::ui
