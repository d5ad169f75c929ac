// One card as the deck editors and the battle queues list it: the card, how many, its look and info.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/battler/battler_hero_ui_info.h"
#include "model/heroes/hero_frame_data.h"

namespace orvik::config {
struct BattlerHeroEntry;
}

namespace orvik::model {

struct BattlerPartyCardData {
  bool Enabled = false;
  std::int64_t Count = 0;
  std::int32_t Tier = 0;
  std::int32_t Order = 0;
  std::int64_t Power = 0;
  std::shared_ptr<const config::BattlerHeroEntry> Entry;
  std::optional<HeroFrameData> Frame;
  // None for a card the former does not know.
  std::optional<BattlerHeroUIInfo> Info;
  std::string Icon;
  bool Own = false;
  std::string OwnerIcon;
  std::string UniqueID;
};

// True when the card and its entry exist and the entry is a tower or a tree.
bool IsTowerOrTree(const BattlerPartyCardData* card);
inline bool IsTowerOrTree(const std::optional<BattlerPartyCardData>& card) {
  return IsTowerOrTree(card ? &*card : nullptr);
}

// What the card-selection panel lists: its title, the cards chosen (none for an empty choice) and the
// cards to choose from.
struct BattlerCardsPanelData {
  std::string Title;
  std::vector<std::optional<BattlerPartyCardData>> Selected;
  std::vector<BattlerPartyCardData> Cards;
};

}  // namespace orvik::model
