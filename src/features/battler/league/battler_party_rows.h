// The party rows shared by the league's deck and attack screens: each row's number, title and the
// handlers that route a hero click and the two shuffle buttons back to the screen's mediator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/battler_party_ui_item.h"
#include "generic/lifetime/ref.h"
#include "localization/localization_interface.h"

namespace orvik::features::battler {

// Numbers and titles the rows and binds their clicks to `mediator`, held weakly so that a row
// outliving its screen does nothing. The mediator answers ShowHeroInfo, ShufflePartyToBottom and
// ShufflePartyToTop.
template <class Mediator>
void BindPartyRows(std::vector<BattlerPartyUIItemData>& rows, const localization::ILocalization& localization,
                   Mediator* mediator) {
  generic::Ref<Mediator> self(mediator);
  const auto heroClick = [self](const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count) {
    if (auto* target = self.Get()) target->ShowHeroInfo(info, count);
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    BattlerPartyUIItemData& row = rows[i];
    row.Index = static_cast<std::int32_t>(i);
    row.Title = localization.Format("BATTLER_CARDS_TITLE", {std::to_string(i + 1)});
    row.HeroClicked = heroClick;
    row.OwnHeroClicked = heroClick;
    row.ShuffleBottomClicked = [self](std::int32_t index) {
      if (auto* target = self.Get()) target->ShufflePartyToBottom(index);
    };
    row.ShuffleTopClicked = [self](std::int32_t index) {
      if (auto* target = self.Get()) target->ShufflePartyToTop(index);
    };
  }
}

}  // namespace orvik::features::battler
