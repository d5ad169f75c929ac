// One step of a live realm battle as the server reports it: the round to play, the cards on the field
// at its start, the queues waiting to enter, the parties the units came in and the players involved.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/round_result.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/battler_card_data.h"
#include "model/battler/card_data.h"
#include "model/battler/decks.h"
#include "model/players/player_records.h"

namespace orvik::model {

// One unit waiting in a queue, read from its long keys or, where it has them, its short ones.
struct CardQueueData {
  std::int32_t Id = 0;
  std::int32_t ConfigId = 0;
  std::int64_t Count = 1;
  std::int32_t Stars = 0;
  std::int32_t Rarity = 0;
  std::int32_t GuildRank = 0;
  std::int32_t Valor = 0;
  std::int32_t Cap = 0;
  std::optional<std::vector<std::int32_t>> Runes;
  std::optional<std::vector<std::int32_t>> Talents;
  std::string UserId = CardSnapshot::EmptyOwnerId();
  bool Zombie = false;

  // None for a value without a usable "id" or "config_id".
  static std::optional<CardQueueData> Parse(const generic::Json& dict);
  // Elements that do not read are dropped; order is kept.
  static std::vector<CardQueueData> ParseList(const generic::Json& list);
  BattlerCardData Convert() const;
};

// A player of a step, with the name and clan tag unmasked with the battle's key.
struct BattleUserInfo {
  std::string ID;
  std::string Avatar;
  std::string Name;
  std::string Prefix;
  PlayerFlag PlayerType = PlayerFlag::None;
  ClanPrivacy Privacy = ClanPrivacy::Unknown;

  // None for a value that is not an object or one with a blank "id".
  static std::optional<BattleUserInfo> Parse(const generic::Json& dict, const std::vector<std::uint8_t>& key);
};

// The party units of a step came in; its card party and owner's names are filled on first use.
struct PartyQueueData {
  std::string Id;
  std::string UserId;
  std::vector<std::int32_t> Units;
  std::string UserName;
  std::string Prefix;
  ClanPrivacy Privacy = ClanPrivacy::Unknown;
  PlayerFlag UserType = PlayerFlag::None;
  std::optional<BattlerDeckParty> Party;
  std::map<std::int32_t, std::int32_t> Rounds;
  std::int32_t RoundMax = 0;

  static std::optional<PartyQueueData> Parse(const generic::Json& dict);
};

class BattleStep {
 public:
  std::int64_t Step = 0;
  std::optional<battle_engine::RoundResult> Round;
  std::vector<CardSnapshot> FirstDeck;
  std::vector<CardSnapshot> SecondDeck;
  std::vector<CardQueueData> FirstQueue;
  std::vector<CardQueueData> SecondQueue;
  std::int32_t FirstCardsCount = 0;
  std::int32_t SecondCardsCount = 0;
  std::map<std::string, BattleUserInfo> Users;
  std::set<std::int32_t> Zombies;
  generic::DateTime CreatedAt;
  std::map<std::int32_t, CardQueueData> Units;
  std::map<std::int32_t, std::int32_t> Counters;
  std::int32_t RoundMax = 0;

  // None for a value that is not an object or a step without "step"; a step under "logs" is read
  // when the value has no "actions". `battleGuid` keys the names' unmasking.
  static std::optional<BattleStep> Parse(std::string_view battleGuid, const generic::Json& dict);
  static BattleStep GetNotStartedBattleStep() { return BattleStep(); }

  // The owner of the first queued unit of that id, attackers first; the empty owner when none.
  const std::string& SelectCardOwner(std::int32_t unitId) const;
  // The unit's party with its cards, names and round counters; none when it has no party or none of
  // the party's units is known.
  const PartyQueueData* SelectParty(std::int32_t unitId) const;

 private:
  void ParseLogs(const generic::Json& dict, const std::vector<std::uint8_t>& key);
  // The party records by unit id; a party is shared by all of its units.
  mutable std::map<std::int32_t, std::shared_ptr<PartyQueueData>> _parties;
};

}  // namespace orvik::model
