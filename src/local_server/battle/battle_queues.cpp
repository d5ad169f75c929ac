// Realm battles: the units that leave the field between steps and those that come from the queues.
#include <algorithm>
#include <iterator>
#include <vector>

#include "local_server/battle/battle.h"

namespace orvik::local_server::battle {

using battle_engine::AbilityType;

namespace {

std::shared_ptr<battle_engine::AttackResult> Single(std::int32_t pos,
                                                    battle_engine::AbilityResultPtr result) {
  return std::make_shared<battle_engine::AttackResult>(pos,
                                                       battle_engine::AbilityResultList{std::move(result)});
}

}  // namespace

// Reads through a vector and moves its elements over; the assign drops whatever the queue held
// before.
void ReadJsonValue(const generic::Json& json, BattleQueue& queue) {
  std::vector<BattleCardInput> list;
  generic::ReadJsonValue(json, list);
  queue.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

generic::Json ToJsonValue(const BattleQueue& queue) {
  generic::Json::Array list;
  list.reserve(queue.size());
  for (const BattleCardInput& card : queue) list.push_back(generic::ToJsonValue(card));
  return generic::Json(std::move(list));
}

// Serves each side in two passes: the first empties slots, the second fills free ones from the
// front of the queue. The returned contents keep that order, so a unit's departure comes before
// the arrival that takes its slot.
std::vector<battle_engine::RoundContentPtr> Battle::ServeQueues() {
  std::vector<battle_engine::RoundContentPtr> contents;
  // Id 0 marks a card without a realm unit, so it never counts as recalled.
  auto recalled = [this](std::int32_t unitId) {
    return unitId != 0 &&
           std::find(_state.recalled.begin(), _state.recalled.end(), unitId) != _state.recalled.end();
  };
  // Positions run on from side to side: with 3 slots on the first side, slot 1 of the second is
  // position 4. They stay distinct only while a side has no more cards than slots.
  std::int32_t first = 0;
  for (SideState& side : _state.sides) {
    // Recalled units leave the queue before its emptiness is tested below, so they can't push a
    // fielded unit out.
    if (!_state.recalled.empty())
      std::erase_if(side.queue, [&](const BattleCardInput& card) { return recalled(card.unitId); });
    for (std::size_t i = 0; i < side.cards.size(); ++i) {
      auto& slot = side.cards[i];
      if (!slot) continue;
      // Tested first, so a unit that fell and was also recalled frees its slot without a run-away
      // result.
      if (!slot->Alive()) {
        slot.reset();
      } else if (recalled(slot->unitId)) {
        contents.push_back(
            Single(slot->pos, std::make_shared<battle_engine::PlainResult>(AbilityType::RunAway)));
        slot.reset();
      } else if (_state.roundLimit > 0 && slot->rounds >= _state.roundLimit && !side.queue.empty()) {
        // A unit that has fought its rounds makes room for the next in line and queues up again.
        contents.push_back(Single(slot->pos, std::make_shared<battle_engine::PlainResult>(
                                                 AbilityType::ReturnToQueue, slot->unitId)));
        // Only these fields survive the return: wounds, effects and rounds fought are dropped.
        // With one unit waiting and two returning, the queue holds three for at least two free
        // slots, so the first to return enters again in this same call.
        side.queue.push_back({.configId = slot->configId,
                              .count = slot->count,
                              .stars = slot->stars,
                              .rarity = slot->rarity,
                              .gild = slot->gild,
                              .valor = slot->valor,
                              .owner = slot->owner,
                              .unitId = slot->unitId,
                              .partyId = slot->partyId,
                              .cap = slot->cap,
                              .talents = slot->talents,
                              .runes = slot->runes});
        slot.reset();
      }
    }
    // The units that enter leave the front of the queue together, so a long queue is shifted once.
    std::size_t taken = 0;
    for (std::size_t i = 0; i < side.cards.size() && taken < side.queue.size(); ++i) {
      if (side.cards[i]) continue;
      // Moved-from entries stay at the front until the erase below, so `taken` must match the
      // number of units placed.
      const BattleCardInput card = std::move(side.queue[taken++]);
      Fighter fighter;
      fighter.pos = first + static_cast<std::int32_t>(i);
      fighter.side = static_cast<std::int32_t>(&side - _state.sides.data());
      fighter.owner = card.owner;
      fighter.unitId = card.unitId;
      fighter.partyId = card.partyId;
      fighter.entered = _state.round;
      // The spawn data reads hit points, count and stars from the fighter, so scaling has to come
      // before it.
      Scale(fighter, card);
      side.cards[i] = std::move(fighter);
      const Fighter& placed = *side.cards[i];
      auto data = std::make_shared<battle_engine::SpawnData>();
      data->Position = placed.pos;
      data->NewConfig = ConfigOf(placed);
      // A unit enters with its whole stack's hit points: the client draws the card from `Hp`.
      data->Hp = placed.hp;
      data->HpAfterMorph = placed.hp;
      data->MaskAfterMorph = StatusOf(placed);
      data->Rarity = placed.rarity;
      data->Stars = placed.stars;
      data->GuildPoints = placed.gild;
      data->ValorRank = placed.valor;
      data->Count = static_cast<std::int32_t>(std::min<std::int64_t>(placed.count, INT32_MAX));
      // A unit opens as the cards of the first step did, after it has taken its slot.
      Results openings;
      // Each rule costs a draw here even when it fails, so changing the order of sides, slots or
      // rules changes what a seed gives.
      for (const AbilityRule* rule : AbilitiesOf(*side.cards[i], battle_engine::AbilityTrigger::Opening)) {
        if (_random.Percent(rule->chance)) Perform(*side.cards[i], *rule, openings);
      }
      if (!openings.empty()) data->OpeningAbilityResult = std::move(openings);
      contents.push_back(Single(placed.pos, std::make_shared<battle_engine::SpawnResult>(
                                                data, AbilityType::SpawnFromQueue, placed.unitId)));
    }
    side.queue.erase(side.queue.begin(), side.queue.begin() + static_cast<std::ptrdiff_t>(taken));
    first += side.slots;
  }
  // Cleared only after the loop over the sides, or a later side's recalled units would stay.
  _state.recalled.clear();
  CheckEnd();
  // Saved after the opening draws; otherwise the next step could repeat them.
  _state.random = _random.State();
  return contents;
}

}  // namespace orvik::local_server::battle
