/*
 * Builds a card's display data from its hero row, using the row's icon and avatar and adding a
 * frame when there is a registry to ask.
 */
#include "features/battler/card/card_info.h"

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "model/battler/card_data.h"
#include "model/heroes/hero_frame_registry.h"

namespace orvik::features::battler {

std::shared_ptr<CardInfo> CardInfo::FromData(const model::ICardData* data,
                                             const config::IBattlerConfig& config,
                                             const model::IHeroFrameRegistry* frames,
                                             model::EliteData elite) {
  if (data == nullptr || data->Id() == 0) return nullptr;
  auto entry = config.GetHeroEntry(data->Id());
  if (entry == nullptr) return nullptr;
  std::optional<model::HeroFrameData> frame;
  if (frames != nullptr) frame = frames->GetFrameSpriteData(*entry, elite);
  // The row is copied, not moved: argument evaluation order is unspecified, so a move could empty
  // the pointer before Icon is read.
  return FromData(entry, entry->Icon, entry->Avatar, std::move(frame));
}

}  // namespace orvik::features::battler
