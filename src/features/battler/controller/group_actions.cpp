/*
 * Turns several attacks on one card into attacker routines started one after another, plus one
 * final hit applied when they have run. Both kinds of group take the target from the first attack,
 * fold the results backwards into that final hit, and pass the controller simplified copies of the
 * attacks that carry no real health or stats. The final hit goes to the card's Target snapshot
 * while the scene is prepared and to its Animated snapshot in Finish. The copies read count and
 * guild points from the Target snapshot, so they must be built before it is overwritten.
 */
#include "features/battler/controller/group_actions.h"

#include <algorithm>
#include <climits>

#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/card_state_effects.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_queue.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::battler {

using battle_engine::AbilityResultList;
using battle_engine::AbilityResultPtr;
using battle_engine::AbilityType;
using battle_engine::AttackSimpleResult;
using battle_engine::BuffSelfSilmpleResult;
using battle_engine::HitPtr;
using battle_engine::HitResult;
using battle_engine::PhysicalAttackResult;

namespace {

// Seconds between the starts of neighbouring attackers. The delay is the attack's index times this
// step, so index 3 starts at 0.3 s, and a skipped attack leaves its gap.
constexpr float AttackerStep = 0.1F;

BattlerCard* CardAt(ICardActionController& controller, std::int32_t position) {
  const CardList& cards = controller.Cards();
  return position >= 0 && static_cast<std::size_t>(position) < cards.size()
             ? cards[static_cast<std::size_t>(position)].Get()
             : nullptr;
}

template <class T>
void CopyOrigin(const battle_engine::AbstractAbilityResult& from, T& to) {
  to.SetAbilityId(from.AbilityId());
  to.SetSource(from.Source());
  to.SetTrigger(from.Trigger());
}

// A non-physical type outside this list makes SimplifyAttack return null: the attack is then not
// played, though its hit still counts towards the final state.
bool IsSimpleAttack(AbilityType type) {
  switch (static_cast<int>(type)) {
    case 101:
    case 103:
    case 104:
    case 105:
    case 113:
      return true;
    default:
      return false;
  }
}

HitPtr LastHit(const battle_engine::AbstractAbilityResult& attack) {
  if (const auto* physical = dynamic_cast<const PhysicalAttackResult*>(&attack)) return physical->TargetCard;
  if (const auto* simple = dynamic_cast<const AttackSimpleResult*>(&attack))
    return simple->AttackedCards.empty() ? nullptr : simple->AttackedCards.back();
  return nullptr;
}

// Unlike LastHit, this looks back past hits without effects: with effects on the first of two hits
// and none on the second, the first one's are returned. The pointer leads into the attack's own
// hit, so it must not outlive the attack.
const std::optional<battle_engine::EffectList>* LastEffects(
    const battle_engine::AbstractAbilityResult& attack) {
  if (const auto* physical = dynamic_cast<const PhysicalAttackResult*>(&attack))
    return physical->TargetCard != nullptr && physical->TargetCard->Effects ? &physical->TargetCard->Effects
                                                                            : nullptr;
  if (const auto* simple = dynamic_cast<const AttackSimpleResult*>(&attack)) {
    for (auto it = simple->AttackedCards.rbegin(); it != simple->AttackedCards.rend(); ++it) {
      if (*it != nullptr && (*it)->Effects) return &(*it)->Effects;
    }
  }
  return nullptr;
}

bool HasBuffReaction(const PhysicalAttackResult& attack) {
  if (!attack.ReactiveAbilityResult) return false;
  return std::any_of(
      attack.ReactiveAbilityResult->begin(), attack.ReactiveAbilityResult->end(),
      [](const AbilityResultPtr& r) { return r && r->GetAbilityType() == AbilityType::BuffSelfStats; });
}

// The target's guild points as they stand, or the lowered marker when a guild breaker lowers them.
HitPtr SimpleHit(const HitResult& from, const BattlerCard& target, std::int32_t gp, bool guildBreaker) {
  auto hit = std::make_shared<HitResult>();
  hit->CardPos = from.CardPos;
  hit->Type = battle_engine::HitResultType::Damaged;
  hit->Hp = BattlerConstants::DefaultHp;
  const model::CardSnapshot snapshot = target.TargetSnapshot();
  hit->Count = snapshot.Count();
  const std::int32_t current = snapshot.GuildPoints();
  // With 5 guild points now and 3 at the end, a guild breaker's hit gets DecreasedGp and another
  // attacker's keeps 5. With 5 or more at the end both keep 5.
  hit->GuildPoints = gp >= current || !guildBreaker ? current : BattlerConstants::DecreasedGp;
  return hit;
}

// Reactions other than a self buff and a defence are left out. A missing list stays missing, but a
// list with neither kind comes back empty rather than missing.
std::optional<AbilityResultList> SimpleReactions(const std::optional<AbilityResultList>& reactions) {
  if (!reactions) return std::nullopt;
  AbilityResultList out;
  for (const auto& reaction : *reactions) {
    if (reaction == nullptr) continue;
    if (reaction->GetAbilityType() == AbilityType::BuffSelfStats) {
      auto buff = std::make_shared<BuffSelfSilmpleResult>(AbilityType::BuffSelfStats, std::nullopt,
                                                          BattlerConstants::DefaultHp);
      CopyOrigin(*reaction, *buff);
      out.push_back(buff);
    } else if (reaction->GetAbilityType() == AbilityType::Defence) {
      auto defence = std::make_shared<battle_engine::PlainResult>(AbilityType::Defence);
      CopyOrigin(*reaction, *defence);
      out.push_back(defence);
    }
  }
  return out;
}

// Copies the attack with or without a self buff among its reactions, so that the callers can show
// the buff on a single attacker.
std::shared_ptr<PhysicalAttackResult> WithBuff(const PhysicalAttackResult& attack, bool add) {
  AbilityResultList reactions = attack.ReactiveAbilityResult.value_or(AbilityResultList{});
  std::optional<AbilityResultList> next;
  if (add) {
    if (!HasBuffReaction(attack))
      reactions.push_back(std::make_shared<BuffSelfSilmpleResult>(AbilityType::BuffSelfStats, std::nullopt,
                                                                  BattlerConstants::DefaultHp));
    next = reactions;
  } else {
    std::erase_if(reactions, [](const AbilityResultPtr& r) {
      return r && r->GetAbilityType() == AbilityType::BuffSelfStats;
    });
    // When the buff was the sole reaction, next stays unset and the copy has no reaction list at
    // all.
    if (!reactions.empty()) next = reactions;
  }
  auto out = std::make_shared<PhysicalAttackResult>(attack.Attack, attack.TargetCard, std::move(next));
  CopyOrigin(attack, *out);
  return out;
}

// Builds the light copy of one attack that BaseAction plays. It returns null for an attack it
// cannot simplify, and the caller keeps that null in its list so that indexes still match the
// attackers.
AbilityResultPtr SimplifyAttack(const AbilityResultPtr& result, const BattlerCard* source,
                                const BattlerCard& target, std::int32_t gp) {
  // Guild breaking is read from the attacker's status bits here; an unknown attacker counts as not
  // breaking.
  const bool breaker =
      source != nullptr && (static_cast<std::uint64_t>(source->TargetSnapshot().Status()) &
                            static_cast<std::uint64_t>(battle_engine::CardStatusMask::GuildBreaker)) != 0;
  if (const auto* physical = dynamic_cast<const PhysicalAttackResult*>(result.get())) {
    battle_engine::Attack attack;
    attack.Source = physical->Attack.Source;
    HitPtr hit =
        physical->TargetCard != nullptr ? SimpleHit(*physical->TargetCard, target, gp, breaker) : nullptr;
    auto out =
        std::make_shared<PhysicalAttackResult>(attack, hit, SimpleReactions(physical->ReactiveAbilityResult));
    CopyOrigin(*physical, *out);
    return out;
  }
  const auto* simple = dynamic_cast<const AttackSimpleResult*>(result.get());
  // A null result reaches this line, because both casts turn it into null; simple must therefore
  // be tested before result is read.
  if (simple == nullptr || !IsSimpleAttack(result->GetAbilityType())) return nullptr;
  std::vector<HitPtr> hits;
  for (const auto& hit : simple->AttackedCards) {
    if (hit != nullptr) hits.push_back(SimpleHit(*hit, target, gp, breaker));
  }
  auto out =
      std::make_shared<AttackSimpleResult>(simple->GetAbilityType(), std::move(hits), simple->HitSource);
  out->AbsorbedStat = simple->AbsorbedStat;
  CopyOrigin(*simple, *out);
  return out;
}

// The action is taken by value, so the routine keeps it alive while it waits. The first attacker
// has a delay of 0 and starts without a wait.
generic::Steps Delayed(float delay, std::shared_ptr<generic::IRoutine> action) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  co_yield generic::EnumeratorPtr(std::move(action));
}

generic::Steps Finish(generic::Ref<BattlerCard> target, HitResult hit) {
  if (!target) co_return;
  BattlerSimpleGroupAction::SetupCardData(*target, hit, SnapshotType::Animated, false);
  auto* executor = dynamic_cast<generic::IRoutineExecutor*>(target->EffectExecutor);
  // Health of 0 starts the crash, 1 does not. It is handed to the card's own executor, so this
  // routine ends without waiting for it.
  if (hit.Hp < 1 && target->CrashEffect() != nullptr && executor != nullptr)
    executor->StartRoutine(target->CrashEffect()->Crash(target));
}

}  // namespace

void BattlerSimpleGroupAction::SetupCardData(BattlerCard& target, const HitResult& hit, SnapshotType snapshot,
                                             bool skipStrong) {
  target.AlterGuildPoints(hit.GuildPoints, snapshot);
  target.UpdateStats(hit.Hp, hit.Count, hit.Stats, snapshot, true, std::nullopt, true,
                     battle_engine::HitResultType::Damaged, skipStrong, battle_engine::Effect::None);
  // A hit without effects leaves the card's effects alone, while a present but empty list is still
  // applied.
  if (hit.Effects) target.SetEffects(*hit.Effects, snapshot);
}

// Each early return below leaves a non-null, empty Set and no Target, so a Play given them has
// nothing to run and Finish returns at once.
BattlerAttackGroupAction::Prepared BattlerAttackGroupAction::InitActions(
    ICardActionController& controller, const battle_engine::AttackGroupResult& group, float skipTime) {
  Prepared prepared;
  prepared.Set = std::make_shared<generic::RoutinesSet>();
  if (group.Attacks.empty() || group.Attacks.front() == nullptr) return prepared;
  HitPtr firstHit = LastHit(*group.Attacks.front());
  BattlerCard* target = firstHit != nullptr ? CardAt(controller, firstHit->CardPos) : nullptr;
  if (target == nullptr) return prepared;
  prepared.Target = generic::Ref<BattlerCard>(target);

  bool buff = false;
  for (const auto& attack : group.Attacks) {
    if (const auto* physical = dynamic_cast<const PhysicalAttackResult*>(attack.get()))
      buff = buff || HasBuffReaction(*physical);
  }

  // The final state: the last hit, with the stats and effects of the latest attack that has them.
  HitPtr last = group.Attacks.back() != nullptr ? LastHit(*group.Attacks.back()) : nullptr;
  HitResult& hit = prepared.Hit;
  if (last != nullptr) {
    hit.CardPos = last->CardPos;
    hit.Hp = last->Hp;
    hit.Count = last->Count;
    hit.GuildPoints = last->GuildPoints;
  }
  hit.Type = battle_engine::HitResultType::Damaged;
  bool statsFound = false;
  bool effectsFound = false;
  // Walks from the last attack back, taking stats and effects separately: if the third of three
  // attacks has neither, the second has stats and the first effects, the result joins the second's
  // stats with the first's effects.
  for (auto it = group.Attacks.rbegin(); it != group.Attacks.rend() && !(statsFound && effectsFound); ++it) {
    if (*it == nullptr) continue;
    if (!statsFound) {
      HitPtr attackHit = LastHit(**it);
      if (attackHit != nullptr && attackHit->Stats) {
        hit.Stats = attackHit->Stats;
        statsFound = true;
      } else if (const auto* physical = dynamic_cast<const PhysicalAttackResult*>(it->get());
                 physical != nullptr && physical->ReactiveAbilityResult) {
        for (auto r = physical->ReactiveAbilityResult->rbegin(); r != physical->ReactiveAbilityResult->rend();
             ++r) {
          const auto* self = dynamic_cast<const BuffSelfSilmpleResult*>(r->get());
          if (self != nullptr && self->GetAbilityType() == AbilityType::BuffSelfStats) {
            if (self->BuffedStats) {
              hit.Stats = self->BuffedStats;
              statsFound = true;
            }
            // The newest self buff decides for this attack: if it holds no stats, older buffs here
            // are not tried and the search moves to the attack before.
            break;
          }
        }
      }
    }
    if (!effectsFound) {
      if (const auto* effects = LastEffects(**it)) {
        hit.Effects = *effects;
        effectsFound = true;
      }
    }
  }

  std::vector<AbilityResultPtr> simple;
  // One entry per attack, nulls included, so that index i still pairs with group.Attackers[i].
  for (std::size_t i = 0; i < group.Attacks.size(); ++i) {
    const std::int32_t attacker = i < group.Attackers.size() ? group.Attackers[i] : -1;
    simple.push_back(
        SimplifyAttack(group.Attacks[i], CardAt(controller, attacker), *target, hit.GuildPoints));
  }
  if (buff) {
    // The buff shows once, on the last physical attack. With three physical attacks and a buff on
    // the first, the third copy gains it and the first loses it.
    bool lastPhysical = true;
    for (auto it = simple.rbegin(); it != simple.rend(); ++it) {
      const auto* physical = dynamic_cast<const PhysicalAttackResult*>(it->get());
      if (physical == nullptr) continue;
      *it = WithBuff(*physical, lastPhysical);
      lastPhysical = false;
    }
  }
  for (std::size_t i = 0; i < simple.size(); ++i) {
    if (simple[i] == nullptr || i >= group.Attackers.size()) continue;
    CardAction action = controller.BaseAction(simple[i], group.Attackers[i], false);
    if (action.Action.Action == nullptr) continue;
    prepared.Duration = std::max(prepared.Duration, action.Action.Duration);
    prepared.Set->Add(Delayed(static_cast<float>(i) * AttackerStep, action.Action.Action));
  }
  // Comes after the loop because Duration is known only then, and after the copies were built from
  // the old Target snapshot. A skipTime that covers the longest action sets skipStrong.
  BattlerSimpleGroupAction::SetupCardData(*target, hit, SnapshotType::Target, skipTime >= prepared.Duration);
  return prepared;
}

generic::Steps BattlerAttackGroupAction::Play(std::shared_ptr<generic::RoutinesSet> set, HitResult hit,
                                              generic::Ref<BattlerCard> target) {
  if (set != nullptr) co_yield generic::EnumeratorPtr(set);
  co_yield Finish(target, hit);
}

// The routine shares ownership of the group but holds the controller by reference, so the
// controller must outlive it.
generic::Steps BattlerSimpleGroupAction::Play(ICardActionController& controller,
                                              std::shared_ptr<const battle_engine::SimpleGroupResult> group) {
  if (group == nullptr || group->Attacks.empty() || group->Attacks.front() == nullptr ||
      group->Attacks.front()->TargetCard == nullptr)
    co_return;
  generic::Ref<BattlerCard> target(CardAt(controller, group->Attacks.front()->TargetCard->CardPos));
  if (!target) co_return;
  bool buff = false;
  for (const auto& attack : group->Attacks) buff = buff || (attack != nullptr && HasBuffReaction(*attack));

  HitResult hit;
  if (const auto& last = group->Attacks.back(); last != nullptr && last->TargetCard != nullptr) {
    hit.CardPos = last->TargetCard->CardPos;
    hit.Hp = last->TargetCard->Hp;
    hit.Count = last->TargetCard->Count;
    hit.GuildPoints = last->TargetCard->GuildPoints;
  }
  for (auto it = group->Attacks.rbegin(); it != group->Attacks.rend(); ++it) {
    if (*it == nullptr) continue;
    if ((*it)->TargetCard != nullptr && (*it)->TargetCard->Stats) {
      hit.Stats = (*it)->TargetCard->Stats;
      break;
    }
    const auto& reactions = (*it)->ReactiveAbilityResult;
    // A self buff is read here when it is the attack's one reaction; a list of two is passed over
    // and the search goes on to the attack before.
    if (reactions && reactions->size() == 1) {
      const auto* self = dynamic_cast<const BuffSelfSilmpleResult*>(reactions->front().get());
      if (self != nullptr && self->GetAbilityType() == AbilityType::BuffSelfStats && self->BuffedStats) {
        hit.Stats = self->BuffedStats;
        break;
      }
    }
  }

  std::vector<std::shared_ptr<PhysicalAttackResult>> simple;
  for (const auto& attack : group->Attacks) {
    if (attack == nullptr) {
      simple.push_back(nullptr);
      continue;
    }
    battle_engine::Attack plain;
    plain.Source = attack->Attack.Source;
    // Here the attack itself says whether it breaks guilds, not the attacker's status as in
    // SimplifyAttack.
    plain.IsGuildBreaker = attack->Attack.IsGuildBreaker;
    HitPtr simpleHit =
        attack->TargetCard != nullptr
            ? SimpleHit(*attack->TargetCard, *target, hit.GuildPoints, attack->Attack.IsGuildBreaker)
            : nullptr;
    auto out = std::make_shared<PhysicalAttackResult>(plain, simpleHit,
                                                      SimpleReactions(attack->ReactiveAbilityResult));
    CopyOrigin(*attack, *out);
    simple.push_back(out);
  }
  if (buff) {
    for (std::size_t i = 0; i < simple.size(); ++i) {
      // The last entry by index shows the buff: of three, indexes 0 and 1 lose theirs and index 2
      // gets one.
      if (simple[i] != nullptr) simple[i] = WithBuff(*simple[i], i + 1 == simple.size());
    }
  }
  // Has to follow the loop above: SimpleHit compares the final guild points with those in the
  // Target snapshot, and after this write the two would be equal and no breaker would show a drop.
  SetupCardData(*target, hit, SnapshotType::Target, false);

  auto set = std::make_shared<generic::RoutinesSet>();
  // Stops at the shorter of the two lists, so an attack without an attacker is not played.
  for (std::size_t i = 0; i < simple.size() && i < group->Attackers.size(); ++i) {
    if (simple[i] == nullptr) continue;
    CardAction action = controller.BaseAction(simple[i], group->Attackers[i], false);
    if (action.Action.Action == nullptr) continue;
    set->Add(Delayed(static_cast<float>(i) * AttackerStep, action.Action.Action));
  }
  co_yield generic::EnumeratorPtr(set);
  co_yield Finish(target, hit);
}

}  // namespace orvik::features::battler
