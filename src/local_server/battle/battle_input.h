// What the server's battle simulator is asked to fight: two sides of cards, the slots and rounds
// they fight in, the kind of battle and its seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/records/fields.h"

namespace orvik::model {
struct BattlerCardData;
}  // namespace orvik::model

namespace orvik::local_server::battle {

// Match: a league match or training, a draw at the round limit. Boss: the defender's first card is
// the boss, whose hit points are the shared pool, the cards after it its escorts with their own; the
// battle ends when the pool is spent, and the defender wins at the round limit. Step: a live realm
// battle, fought a round a step while queues feed the field; the round limit ends nothing. Chess: an
// autochess board, where a card strikes the nearest opposing card on the board.
ORVIK_ENUM(BattleMode, std::int32_t, Match = 0, Boss = 1, Step = 2, Chess = 3)

// One card of a side, as the deck, party or queue holds it.
struct BattleCardInput {
  std::int32_t configId = 0;
  std::int64_t count = 1;
  std::int32_t stars = 0;
  std::int32_t rarity = 0;
  std::int32_t gild = 0;
  std::int32_t valor = 0;
  // The player the card belongs to; empty for the side's own player.
  std::string owner;
  // The realm unit the card stands for; 0 outside realm battles.
  std::int32_t unitId = 0;
  // The party the unit came in (realm battles).
  std::string partyId;
  // A hero card's blessing level and learned talent nodes, which grow its stats and may give it
  // abilities and quasi stats.
  std::int32_t cap = 0;
  std::vector<std::int32_t> talents;
  // The loot ids of the runes in the card's sockets (0 for an empty socket), whose abilities it
  // fights with.
  std::vector<std::int32_t> runes;

  ORVIK_FIELDS(BattleCardInput, {"config_id", &BattleCardInput::configId, Required},
               {"count", &BattleCardInput::count}, {"stars", &BattleCardInput::stars},
               {"rarity", &BattleCardInput::rarity}, {"gild", &BattleCardInput::gild},
               {"valor", &BattleCardInput::valor}, {"owner", &BattleCardInput::owner},
               {"unit_id", &BattleCardInput::unitId}, {"party_id", &BattleCardInput::partyId},
               {"cap", &BattleCardInput::cap}, {"talents", &BattleCardInput::talents},
               {"runes", &BattleCardInput::runes})
};

// One side: its slots in order, an empty slot none, and the cards still waiting to enter (realm
// battles), in queue order.
// The most cards a side puts on the field; a battle of more is refused.
inline constexpr std::int32_t kMostSideSlots = 64;

struct BattleSide {
  std::vector<std::optional<BattleCardInput>> cards;
  // Slots on the field; cards beyond them wait in the queue. At least the number of cards when 0.
  std::int32_t slots = 0;
  std::vector<BattleCardInput> queue;
  // Chess: the board index of each card of `cards`, same order; empty outside chess.
  std::vector<std::int32_t> cells;
  // Chess: the alliance groups the side's bonus items unlock; a locked alliance bonus counts only
  // for the side that unlocked its group.
  std::vector<std::int32_t> unlockedAlliances;
};

// A deck's, party's or queue's card as the battle takes it; the owner's id when it has one.
BattleCardInput CardInputOf(const model::BattlerCardData& card);

struct BattleInput {
  BattleSide attacker;
  BattleSide defender;
  BattleMode mode = BattleMode::Match;
  // Rounds fought before the battle ends by the mode's rule.
  std::int32_t roundLimit = 20;
  // Boss: the pool the boss fights on; 0 takes the boss's own hit points.
  std::int64_t bossPool = 0;
  // Chess: the width of the board the cells are laid on.
  std::int32_t boardWidth = 8;
  // Seeds the battle's generator; the caller derives it from the battle id.
  std::uint64_t seed = 0;
  // Written into the result as "battle_config_id".
  std::int32_t battleConfigId = 0;
};

}  // namespace orvik::local_server::battle
