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
  // The card's id in a battle; 0 or below for none.
  std::int32_t UniqueID = 0;
};

// True when the card and its entry exist and the entry is a tower or a tree.
bool IsTowerOrTree(const BattlerPartyCardData* card);
inline bool IsTowerOrTree(const std::optional<BattlerPartyCardData>& card) {
  return IsTowerOrTree(card ? &*card : nullptr);
}

// One card of a row of the card lists: the card, greyed when it may not be taken again, and the mark
// ("V" for the player's own copy in the party, "Vblue" for another owner's) that it wears.
struct BattlerRowCardData {
  BattlerPartyCardData Data;
  bool Grayscale = false;
  std::optional<std::string> UseIcon;
};

// What the card-selection panel lists: its title, the cards chosen (none for an empty choice), the
// cards to choose from, the facing opponent's party when there is one, and the powers of both.
struct BattlerCardsPanelData {
  std::string Title;
  std::vector<std::optional<BattlerPartyCardData>> Selected;
  std::vector<BattlerPartyCardData> Cards;
  std::optional<std::vector<std::optional<BattlerPartyCardData>>> OpponentParty;
  std::string Hint;
  std::int64_t PartyValue = 0;
  std::int64_t OpponentValue = 0;
};

}  // namespace orvik::model
