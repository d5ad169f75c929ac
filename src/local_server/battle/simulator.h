// The server's battle simulator: fights a whole battle from its input and gives the battle log the
// client replays, written with the battle log's own writers.
#pragma once

#include <cstdint>
#include <vector>

#include "battle_engine/round_result.h"
#include "generic/json/json.h"
#include "local_server/battle/battle_input.h"

namespace orvik::local_server::battle {

class BattleCatalogue;

struct BattleOutcome {
  battle_engine::ArenaWinner winner = battle_engine::ArenaWinner::None;
  // Round 0 is the opening (alliance bonuses and opening abilities); the others are fought rounds.
  std::vector<battle_engine::RoundResult> rounds;
  // The two sides as they entered, a card dictionary a slot (null for an empty one).
  generic::Json firstDeck;
  generic::Json secondDeck;
  std::int32_t roundsFought = 0;
  // Boss battles: the defender's pool at the start and what is left of it.
  std::int64_t bossPoolStart = 0;
  std::int64_t bossPoolLeft = 0;
  std::int32_t battleConfigId = 0;

  // The battle result as the client reads it: "winner", "rounds", "decks" with "first_deck" and
  // "second_deck", and "battle_config_id".
  generic::Json ToDict() const;
};

// Fights the battle to its end: a side without cards standing loses; at the round limit a match or
// an autochess round is a draw, a boss battle the defender's, and a realm battle simply stops
// unfinished (realm battles go on through StepBattle). Throws std::invalid_argument for a card the
// catalogue lacks or a side of more than 64 slots.
BattleOutcome Fight(const BattleInput& input, const BattleCatalogue& catalogue);

}  // namespace orvik::local_server::battle
