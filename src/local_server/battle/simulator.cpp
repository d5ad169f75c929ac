/*
 * Fights a whole battle in one call and packs the result for JSON. Setup builds the state, and a
 * Battle working on that same state plays the opening and then rounds until the state is finished
 * or the limit is reached. The outcome is then filled from the state.
 */
#include "local_server/battle/simulator.h"

#include "local_server/battle/battle.h"

namespace orvik::local_server::battle {

using generic::Json;

Json BattleOutcome::ToDict() const {
  Json dict = Json::MakeObject();
  dict.Set("winner", battle_engine::ToUnderlying(winner));
  Json::Array list;
  list.reserve(rounds.size());
  for (const auto& round : rounds) list.push_back(round.ToDict());
  dict.Set("rounds", Json(std::move(list)));
  Json decks = Json::MakeObject();
  decks.Set("first_deck", firstDeck);
  decks.Set("second_deck", secondDeck);
  dict.Set("decks", std::move(decks));
  dict.Set("battle_config_id", battleConfigId);
  return dict;
}

BattleOutcome Fight(const BattleInput& input, const BattleCatalogue& catalogue) {
  BattleState state = Battle::Setup(input, catalogue);
  Battle battle(state, catalogue);
  BattleOutcome outcome;
  outcome.battleConfigId = input.battleConfigId;
  Json* decks[] = {&outcome.firstDeck, &outcome.secondDeck};
  // Taken before the opening, since playing changes the state these cards are read from. An empty
  // slot becomes a null, so positions in the list stay slot numbers.
  for (std::size_t side = 0; side < 2; ++side) {
    Json::Array cards;
    for (const auto& card : state.sides[side].cards) cards.push_back(card ? battle.CardDict(*card) : Json());
    *decks[side] = Json(std::move(cards));
  }
  // Without a round limit a battle whose cards heal faster than they wound would never end.
  constexpr std::int32_t kMostRounds = 1000;
  // A limit of 30 stays 30; 0 or less becomes 1000.
  const std::int32_t limit = state.roundLimit > 0 ? state.roundLimit : kMostRounds;
  outcome.rounds.push_back(battle.Opening());
  while (!state.finished && state.round < limit) outcome.rounds.push_back(battle.PlayRound());
  // Must come before the winner is read below.
  if (!state.finished) battle.EndAtLimit();
  outcome.winner = state.winner;
  outcome.roundsFought = state.round;
  outcome.bossPoolStart = state.bossPoolStart;
  outcome.bossPoolLeft = state.bossPool;
  return outcome;
}

}  // namespace orvik::local_server::battle
