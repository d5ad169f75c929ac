// One battle being fought over its state: the opening, the rounds, each card's turn, its abilities
// and the hits they strike, each written as the battle log's results.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "generic/json/json_writer.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/battle_random.h"
#include "local_server/battle/battle_state.h"

namespace orvik::local_server::battle {

class Battle {
 public:
  Battle(BattleState& state, const BattleCatalogue& catalogue);
  ~Battle();

  // A new state for the input, its cards scaled and placed.
  static BattleState Setup(const BattleInput& input, const BattleCatalogue& catalogue);

  // Round 0: the alliance bonuses of both sides, then each card's opening abilities in turn order.
  battle_engine::RoundResult Opening();
  // One round: every standing card's turn in turn order; ends the battle when a side has fallen.
  battle_engine::RoundResult PlayRound();
  // Realm battles, before each step's round: runs away the recalled units, sends units that fought
  // the round limit back to their queues, and fills empty slots from the queues.
  std::vector<battle_engine::RoundContentPtr> ServeQueues();
  // The end by the round limit: the mode's winner, and the battle finished.
  void EndAtLimit();

  // A card as the battle log describes it: its config, stats and current state.
  generic::Json CardDict(const Fighter& fighter) const;
  // Writes a card in the snapshot form of a realm battle's step: its config, its card as it stands,
  // and its statuses, owner, unit id, effects and stats.
  void WriteSnapshot(generic::JsonWriter& out, const Fighter& fighter) const;
  battle_engine::CardConfig ConfigOf(const Fighter& fighter) const;

 private:
  using Results = battle_engine::AbilityResultList;

  Fighter* At(std::int32_t pos);
  std::vector<Fighter*> Standing(std::int32_t side);
  bool AnyStanding(std::int32_t side) const;
  std::vector<Fighter*> TurnOrder();
  Fighter* TargetFor(const Fighter& source);
  // How many cells apart two cards stand on a chess board (the larger of the two axes); 0 elsewhere.
  std::int32_t Distance(const Fighter& source, const Fighter& target) const;
  const CardKind& KindOf(const Fighter& fighter) const;
  const std::vector<const AbilityRule*>& AbilitiesOf(const Fighter& fighter,
                                                     battle_engine::AbilityTrigger trigger) const;
  battle_engine::CardStatusMask StatusOf(const Fighter& fighter) const;
  bool Has(const Fighter& fighter, battle_engine::CardStatusMask flag) const;
  // A boss battle's boss, the defender's first slot, fights on the shared pool of hit points:
  // nothing changes it but a wound. Its escorts are cards as any other.
  bool Pooled(const Fighter& fighter) const;
  std::int64_t StatOf(const Fighter& fighter, battle_engine::StatType stat) const;
  void CheckEnd();

  void Turn(Fighter& card, Results& out);
  void TickEffects(Fighter& card, Results& out);
  bool TryActive(Fighter& card, Results& out);
  void PhysicalAttack(Fighter& source, Fighter& target, Results& out);

  // Takes damage off a card (or off the boss pool) and gives the hit it leaves.
  battle_engine::HitPtr Wound(Fighter& target, std::int64_t damage, battle_engine::HitResultType type);
  battle_engine::HitPtr HitOf(const Fighter& target, battle_engine::HitResultType type) const;
  // The upondead abilities of a card that has just fallen.
  void Fallen(Fighter& card, Results& out);
  std::int64_t HitDamage(const Fighter& source, const Fighter& target) const;

  // The ability handlers; each says whether the ability could act.
  bool Perform(Fighter& card, const AbilityRule& rule, Results& out);
  bool StrikeAbility(Fighter& card, const AbilityRule& rule, Results& out);
  bool Burn(Fighter& card, const AbilityRule& rule, Results& out);
  bool Silence(Fighter& card, const AbilityRule& rule, Results& out);
  bool AddPassive(Fighter& card, const AbilityRule& rule, Results& out);
  bool BreakGuild(Fighter& card, const AbilityRule& rule, Results& out);
  bool BuffAllies(Fighter& card, const AbilityRule& rule, Results& out);
  bool BuffSelf(Fighter& card, const AbilityRule& rule, Results& out);
  bool Debuff(Fighter& card, const AbilityRule& rule, Results& out);
  bool HealAll(Fighter& card, const AbilityRule& rule, Results& out);
  bool Revive(Fighter& card, const AbilityRule& rule, Results& out);
  bool Rise(Fighter& card, const AbilityRule& rule, Results& out);
  bool Summon(Fighter& card, const AbilityRule& rule, Results& out);
  bool Morph(Fighter& card, const AbilityRule& rule, Results& out);
  bool Sacrifice(Fighter& card, const AbilityRule& rule, Results& out);

  // A card of `configId` taking the place of `fighter`, scaled as `fighter` was.
  void Become(Fighter& fighter, std::int32_t configId, std::int64_t count);
  battle_engine::MorphPtr MorphOf(const Fighter& fighter, std::int64_t hpBefore) const;
  std::vector<battle_engine::BonusData> Bonuses(std::vector<battle_engine::BonusDelta>& deltas);
  void Scale(Fighter& fighter, const BattleCardInput& card) const;
  // The ability ids a card's talents and runes give it, in order: the talents' (each once), then each
  // rune's (a second rune of one kind only where the content allows it).
  std::vector<std::int32_t> GrantedOf(const CardKind& kind, const BattleCardInput& card) const;
  const AbilityRule* RuleOf(std::int32_t id) const;

  // The ability lists by trigger of a card with abilities beyond its kind's, built on first use.
  struct GrantedLists {
    std::int32_t configId = 0;
    std::vector<std::int32_t> granted;
    std::array<std::vector<const AbilityRule*>, 7> byTrigger;
  };

  // The kind of the card last seen in a slot.
  struct SlotKind {
    std::int32_t configId = 0;
    const CardKind* kind = nullptr;
  };
  // A standing card's place in the turn order.
  struct TurnKey {
    std::int32_t tier = 0;
    __int128 speed = 0;
    std::int32_t pos = 0;
    Fighter* card = nullptr;
  };

  BattleState& _state;
  const BattleCatalogue& _catalogue;
  BattleRandom _random;
  // By slot.
  mutable std::vector<SlotKind> _kinds;
  // The turn order's keys, kept between rounds so that ordering a round allocates nothing.
  std::vector<TurnKey> _turnKeys;
  // By slot; rebuilt when the card in the slot changes.
  mutable std::unordered_map<std::int32_t, GrantedLists> _grantedLists;
  // The rules of granted abilities that no card of the catalogue names.
  mutable std::unordered_map<std::int32_t, std::unique_ptr<AbilityRule>> _grantedRules;
};

}  // namespace orvik::local_server::battle
