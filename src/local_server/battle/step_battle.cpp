/*
 * Plays a battle one step at a time from a record holding the state, the step count, the next
 * step's time and the interval. AdvanceTo repeats Advance while the next step is due; Advance
 * serves the queues, captures the field and the queues, plays the round and moves the schedule on.
 * Enqueue and Recall only append to lists in the state. A Battle is built afresh for each step, so
 * whatever must last between steps has to live in the record.
 */
#include "local_server/battle/step_battle.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "local_server/battle/battle.h"

namespace orvik::local_server::battle {

using generic::DateTime;
using generic::Json;

namespace {
constexpr std::size_t kSnapshotBytes = 384;
}

StepBattle::StepBattle(const BattleInput& input, const BattleCatalogue& catalogue, DateTime start,
                       generic::TimeSpan interval) {
  // Copied so that the mode can be forced to Step, whatever mode the caller's input carries.
  BattleInput realm = input;
  realm.mode = BattleMode::Step;
  _record.state = Battle::Setup(realm, catalogue);
  _record.nextStepTicks = start.Ticks();
  // At least one tick: with an interval of 0 the next step's time would never move, and one
  // AdvanceTo call would fight on until the battle finished.
  _record.intervalTicks = std::max<std::int64_t>(interval.Ticks(), 1);
}

StepBattle StepBattle::FromRecord(const Json& record) {
  StepBattle battle;
  battle._record = generic::ReadRecord<Record>(record);
  // The same lower bound as in the constructor, for a stored interval of 0 or less.
  battle._record.intervalTicks = std::max<std::int64_t>(battle._record.intervalTicks, 1);
  return battle;
}

Json StepBattle::ToRecord() const { return generic::WriteRecord(_record); }

void StepBattle::Enqueue(std::int32_t side, const BattleCardInput& card) {
  if (side < 0 || side > 1) throw std::invalid_argument("a battle has sides 0 and 1");
  _record.state.sides[static_cast<std::size_t>(side)].queue.push_back(card);
}

void StepBattle::Recall(std::int32_t unitId) {
  // Id 0 is ignored; other ids are noted without checking that the unit is in this battle.
  if (unitId != 0) _record.state.recalled.push_back(unitId);
}

std::optional<BattleStepOutcome> StepBattle::Advance(const BattleCatalogue& catalogue) {
  BattleState& state = _record.state;
  if (state.finished) return std::nullopt;
  Battle battle(state, catalogue);
  BattleStepOutcome outcome;
  outcome.step = _record.steps;
  // The scheduled time, not the moment of the call, so steps caught up late still carry their own
  // times.
  outcome.at = DateTime(_record.nextStepTicks);
  std::vector<battle_engine::RoundContentPtr> contents;
  // Served before the snapshots, so the decks and queues below show the result. What serving
  // yields stands ahead of the round's own contents.
  if (_record.steps > 0) contents = battle.ServeQueues();
  std::string* decks[] = {&outcome.firstDeck, &outcome.secondDeck};
  for (std::size_t side = 0; side < 2; ++side) {
    const auto& cards = state.sides[side].cards;
    // About what a card of a few abilities takes.
    decks[side]->reserve(cards.size() * kSnapshotBytes);
    generic::JsonWriter out(*decks[side]);
    out.BeginArray();
    for (const auto& card : cards) {
      if (!card) {
        out.Null();
        continue;
      }
      battle.WriteSnapshot(out, *card);
      // Read before the round is played, so this round is not counted yet.
      outcome.counters.emplace_back(card->unitId, card->rounds);
    }
    out.EndArray();
  }
  std::vector<BattleCardInput>* shown[] = {&outcome.firstQueue, &outcome.secondQueue};
  std::int64_t* counts[] = {&outcome.firstQueueCount, &outcome.secondQueueCount};
  for (std::size_t side = 0; side < 2; ++side) {
    const auto& queue = state.sides[side].queue;
    // A queue of 25 shows 10 and counts 25; a queue of 3 shows all 3.
    const auto front = static_cast<std::ptrdiff_t>(std::min(queue.size(), BattleStepOutcome::kShownQueue));
    shown[side]->assign(queue.begin(), queue.begin() + front);
    *counts[side] = static_cast<std::int64_t>(queue.size());
  }
  // Parties by id, so that a long queue is gathered in one pass.
  std::unordered_map<std::string_view, std::size_t> partyIndex;
  auto join = [&outcome, &partyIndex](const std::string& party, const std::string& owner, std::int32_t unit) {
    if (party.empty()) return;
    // A party's units mostly stand together in a queue.
    if (!outcome.parties.empty() && outcome.parties.back().id == party) {
      outcome.parties.back().units.push_back(unit);
      return;
    }
    // The key is a view of the caller's string, not of the copy in the parties list, which may
    // move as that list grows. For units of parties A, B, A the third finds index 0 and joins the
    // first entry.
    auto [found, added] = partyIndex.try_emplace(party, outcome.parties.size());
    if (added) outcome.parties.push_back(StepParty{party, owner, {}});
    outcome.parties[found->second].units.push_back(unit);
  };
  for (std::size_t side = 0; side < 2; ++side) {
    for (const auto& card : state.sides[side].cards)
      if (card) join(card->partyId, card->owner, card->unitId);
    for (const BattleCardInput& card : *shown[side]) join(card.partyId, card.owner, card.unitId);
  }
  // Checked again because serving the queues works on the same state; if it is finished by now,
  // the result holds only what serving gave.
  if (!state.finished) {
    battle_engine::RoundResult round = _record.steps == 0 ? battle.Opening() : battle.PlayRound();
    for (const auto& content : round.Contents()) contents.push_back(content);
  }
  outcome.round = battle_engine::RoundResult(std::move(contents));
  outcome.finished = state.finished;
  outcome.winner = state.winner;
  ++_record.steps;
  // Capped so that the sum stays a valid DateTime.
  _record.nextStepTicks = std::min(_record.nextStepTicks + _record.intervalTicks, DateTime::MaxTicks);
  return outcome;
}

std::vector<BattleStepOutcome> StepBattle::AdvanceTo(DateTime now, const BattleCatalogue& catalogue) {
  std::vector<BattleStepOutcome> steps;
  // With the next step at 100, an interval of 10 and now at 125, the steps at 100, 110 and 120 are
  // fought and 130 is left waiting.
  while (!Finished() && _record.nextStepTicks <= now.Ticks()) {
    if (auto step = Advance(catalogue)) steps.push_back(std::move(*step));
  }
  return steps;
}

}  // namespace orvik::local_server::battle
