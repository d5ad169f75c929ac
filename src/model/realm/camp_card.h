#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/battler_card_data.h"
#include "model/heroes/hero_data.h"

namespace orvik::model {

// One hero of the clan's army camp: lent by a member, and perhaps standing in a member's realm party.
struct CampCard {
  // The share id, which takes the hero back.
  std::string Id;
  BattlerCardData Card;
  // Whose party holds the card now; empty while it stands in none.
  std::shared_ptr<const BattlerCardOwner> Owner;
  HeroState State = HeroState::Inactive;
  std::optional<generic::DateTime> DeadUntil;

  bool IsDead() const { return DeadUntil && (State == HeroState::Dead || State == HeroState::DeadInactive); }
  // Whether a member's realm party holds the card now: the owner read from a reply without one names
  // nobody.
  bool InParty() const { return Owner && Owner->Id; }

  // None without a "hero" object.
  static std::optional<CampCard> Parse(const generic::Json& data);
  // The cards that read, in order; empty for a value that is not a list.
  static std::vector<CampCard> ParseList(const generic::Json* list);
};

}  // namespace orvik::model
