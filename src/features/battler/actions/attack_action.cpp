/*
 * Chooses and plays the effects of a card's attack and works out how long they last.
 * FillSourcePlayback records the attack, the target's side of it and the target's reactions;
 * StartRoutine, HitRoutine and ReturnRoutine then play that record on the source, and
 * TargetHitRoutine plays the target's part. Effects come from rules found by hero, ability or hit
 * type through maps that PreloadEffects fills, with a separate descriptor used when no rule
 * matches. Changes to the target's state are kept in the record as a function, called for the
 * Target snapshot at the start and for the Animated one at the hit.
 */
#include "features/battler/actions/attack_action.h"

#include <algorithm>
#include <numeric>

#include "features/battler/card/clearable_routine_executor.h"
#include "generic/routines/routines_queue.h"

namespace orvik::features::battler {

using battle_engine::StatType;

namespace {

// Shared by the three kinds of rule so that they read the same base fields. The casts are needed
// because f takes members of T, while the address of an inherited member has the base's type.
template <class T>
void DescribeRule(platform::Fields<T>& f) {
  // The rule's own fields, as members of the kind being described.
  f.Optional("_playParallelAtkBonus", static_cast<bool T::*>(&EffectGroupByRule::_playParallelAtkBonus))
      .Optional("_playParallelAtkBonusDelay",
                static_cast<float T::*>(&EffectGroupByRule::_playParallelAtkBonusDelay))
      .Optional("_shieldDelay", static_cast<float T::*>(&EffectGroupByRule::_shieldDelay))
      .Optional("_effectGroups", static_cast<std::vector<BattlerAttackActionEffectGroup> T::*>(
                                     &EffectGroupByRule::_effectGroups));
}

// Source effects of all groups come first, then the target effects; an effect used by several
// groups is appended once for each use.
void AppendLooks(std::vector<EffectTemplate>& out, const EffectGroupByRule& rule) {
  for (const auto& group : rule.EffectGroups())
    out.insert(out.end(), group.SourceEffect().begin(), group.SourceEffect().end());
  for (const auto& group : rule.EffectGroups())
    out.insert(out.end(), group.TargetEffect().begin(), group.TargetEffect().end());
}

// The effects of a list play side by side, so the list lasts as long as its longest one. Templates
// without an effect are passed over, and an empty list gives 0.
float LongestDuration(const std::vector<EffectTemplate>& effects) {
  float longest = 0;
  for (const auto& t : effects) {
    if (const auto* effect = t.Effect()) longest = std::max(longest, effect->Duration());
  }
  return longest;
}

}  // namespace

void EffectGroupByHeroId::Describe(platform::Fields<EffectGroupByHeroId>& f) {
  DescribeRule(f);
  f.Optional("_heroIds", &EffectGroupByHeroId::_heroIds);
}
void EffectGroupByHitType::Describe(platform::Fields<EffectGroupByHitType>& f) {
  DescribeRule(f);
  f.Optional("_hitType", &EffectGroupByHitType::_hitType);
}
void EffectGroupByAbilityId::Describe(platform::Fields<EffectGroupByAbilityId>& f) {
  DescribeRule(f);
  f.Optional("_abilities", &EffectGroupByAbilityId::_abilities);
}

// Returns null for a rule without groups, and spends no random draw when there is just one. The
// pointer leads into the rule's own vector, so it lasts only while that vector is unchanged.
const BattlerAttackActionEffectGroup* EffectGroupByRule::GetRandomEffectGroup() const {
  if (_effectGroups.empty()) return nullptr;
  if (_effectGroups.size() == 1) return &_effectGroups.front();
  return &_effectGroups[static_cast<std::size_t>(
      generic::random_utils::Next(static_cast<std::int32_t>(_effectGroups.size())))];
}

// Picks count groups in random order, repeating one only after all have been used. The index list
// is kept between calls and rebuilt when the number of groups changes; shuffling from the last
// order instead of a sorted one is just as random.
std::vector<const BattlerAttackActionEffectGroup*> EffectGroupByRule::GetShuffledEffectGroups(
    std::size_t count) const {
  std::vector<const BattlerAttackActionEffectGroup*> out;
  if (_effectGroups.empty()) return out;
  if (_indices.size() != _effectGroups.size()) {
    _indices.resize(_effectGroups.size());
    std::iota(_indices.begin(), _indices.end(), 0);
  }
  // Fisher-Yates from the back: the slot i - 1 swaps with a random slot at or before it, which
  // relies on Next(i) staying below i.
  for (std::size_t i = _indices.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(generic::random_utils::Next(static_cast<std::int32_t>(i)));
    std::swap(_indices[i - 1], _indices[j]);
  }
  // The modulo starts the same order again when count exceeds the groups: with indices 2, 0, 1 and
  // a count of 5, the groups are 2, 0, 1, 2, 0.
  for (std::size_t i = 0; i < count; ++i) out.push_back(&_effectGroups[_indices[i % _indices.size()]]);
  return out;
}

void BattlerCardAttackAction::Describe(platform::Fields<BattlerCardAttackAction>& f) {
  f.Optional("_effectGroupsByHeroId", &BattlerCardAttackAction::_effectGroupsByHeroId)
      .Optional("_effectGroupsByHitType", &BattlerCardAttackAction::_effectGroupsByHitType)
      .Optional("_effectGroupsByAbilityId", &BattlerCardAttackAction::_effectGroupsByAbilityId)
      .Optional("_wisEffect", &BattlerCardAttackAction::_wisEffect)
      .Optional("_atkEffect", &BattlerCardAttackAction::_atkEffect);
}

// Builds the ring ids once: 38 runs of three ids, with the starts of the runs five apart. The
// offsets from RingsKeyId are 0, 1, 2, then 5, 6, 7, and so on up to 185, 186, 187; offsets such
// as 3 and 4 are left out.
const std::vector<std::int32_t>& BattlerCardAttackAction::Rings() {
  static const std::vector<std::int32_t> rings = [] {
    std::vector<std::int32_t> ids;
    for (std::int32_t k = 0; k <= 37; ++k) {
      for (std::int32_t r = 0; r < 3; ++r) ids.push_back(RingsKeyId + 5 * k + r);
    }
    return ids;
  }();
  return rings;
}

// The shield delay by hit stat, which FillSourcePlayback hands to TargetInitialize as the value to
// use when the matching rule brings none.
float BattlerCardAttackAction::PlainShieldDelay(StatType hitStat) {
  if (hitStat == StatType::WIS) return 0.2F;
  if (hitStat == StatType::AGI) return 0.15F;
  return 0.4F;
}

// Fills the maps that GetEffectGroup searches, once per action. They hold pointers into the rule
// vectors, so those vectors must not grow or be replaced afterwards. When two rules of a kind name
// the same key, the later one wins.
void BattlerCardAttackAction::PreloadEffects() {
  if (_preloaded) return;
  _preloaded = true;
  for (const auto& rule : _effectGroupsByHeroId) {
    for (std::int32_t id : rule._heroIds) _effectGroupByHeroId[id] = &rule;
  }
  for (const auto& rule : _effectGroupsByHitType) _effectGroupByHitType[rule._hitType] = &rule;
  for (const auto& rule : _effectGroupsByAbilityId) {
    for (std::int32_t id : rule._abilities) _effectGroupByAbilityId[id] = &rule;
  }
  // A rule that lists RingsKeyId stands for all the rings. This pass runs after the plain ability
  // ids, so it overrides a rule that names a single ring, and it stops at the first rule that
  // lists the key.
  for (const auto& rule : _effectGroupsByAbilityId) {
    if (std::find(rule._abilities.begin(), rule._abilities.end(), RingsKeyId) == rule._abilities.end())
      continue;
    for (std::int32_t id : Rings()) _effectGroupByAbilityId[id] = &rule;
    break;
  }
}

// The most specific match wins: hero, then ability, then hit type. An attack whose hero and
// ability both have rules gets the hero's. A null result means that no rule matched, and only then
// is sepEffect set, to the WIS descriptor for WIS and to the ATK one for every other stat.
const EffectGroupByRule* BattlerCardAttackAction::GetEffectGroup(
    std::int32_t heroId, StatType hitStatType, std::int32_t abilityId,
    SeparateBattlerEffectDescriptor** sepEffect) const {
  static const EmptyEffectGroup empty;
  if (sepEffect != nullptr) *sepEffect = nullptr;
  BattlerCard* card = Card();
  // Leaving here keeps sepEffect null, so a card that skips effects does not fall back to a
  // separate descriptor either.
  if (card != nullptr && card->SkipEffects()) return &empty;
  if (auto it = _effectGroupByHeroId.find(heroId); it != _effectGroupByHeroId.end()) return it->second;
  if (auto it = _effectGroupByAbilityId.find(abilityId); it != _effectGroupByAbilityId.end())
    return it->second;
  if (auto it = _effectGroupByHitType.find(hitStatType); it != _effectGroupByHitType.end()) return it->second;
  if (sepEffect != nullptr) *sepEffect = hitStatType == StatType::WIS ? _wisEffect.Get() : _atkEffect.Get();
  return nullptr;
}

// Each call draws a group anew, so for a rule with several groups two calls can return effects of
// different groups. A null rule or one without groups gives an empty list.
std::vector<EffectTemplate> BattlerCardAttackAction::GetEffect(const EffectGroupByRule* group, bool source) {
  const auto* look = group != nullptr ? group->GetRandomEffectGroup() : nullptr;
  if (look == nullptr) return {};
  return source ? look->SourceEffect() : look->TargetEffect();
}

// An empty list alone does not say why nothing was found: separateEffect is non-null only if no
// rule matched and the descriptor for the stat exists. Callers use it to choose between the list
// and the descriptor.
std::vector<EffectTemplate> BattlerCardAttackAction::GetAttackEffect(
    std::int32_t heroId, StatType hitStatType, bool source, std::int32_t abilityId,
    SeparateBattlerEffectDescriptor** separateEffect) const {
  if (separateEffect != nullptr) *separateEffect = nullptr;
  BattlerCard* card = Card();
  if (card != nullptr && card->SkipEffects()) return {};
  const EffectGroupByRule* rule = GetEffectGroup(heroId, hitStatType, abilityId, separateEffect);
  return rule != nullptr ? GetEffect(rule, source) : std::vector<EffectTemplate>{};
}

// Fills the record in steps and stops at the first missing part, so the routines must expect a
// null AttackResult, TargetAction or TargetPlayback. The base fills its share first.
void BattlerCardAttackAction::FillSourcePlayback(BattlerAttackActionSourcePlayback& playback,
                                                 const battle_engine::AbilityResultPtr& result,
                                                 const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  playback.AttackResult = std::dynamic_pointer_cast<const battle_engine::PhysicalAttackResult>(result);
  const auto& attack = playback.AttackResult;
  if (attack == nullptr || attack->TargetCard == nullptr) return;
  BattlerCard* target = playback.CardAt(attack->TargetCard->CardPos);
  if (target == nullptr) return;
  // The target answers with its own action for the same ability type and id. If that is not an
  // attack action, neither a target playback nor reactions are recorded.
  playback.TargetAction = dynamic_cast<BattlerCardAttackAction*>(
      target->GetAction(result->GetAbilityType(), result->AbilityId()));
  if (playback.TargetAction == nullptr) return;
  BattlerCard* self = Card();
  // Called on the target's action, so Card() inside it is the target, while the hero id and the
  // stat passed are the attacker's.
  playback.TargetPlayback = playback.TargetAction->TargetInitialize(
      self, self != nullptr ? self->BattlerConfigId() : 0, attack->Attack.Source, self, result, cards,
      attack->TargetCard, true, PlainShieldDelay(attack->Attack.Source));
  if (!attack->ReactiveAbilityResult) return;
  playback.ReactiveActions.emplace();
  playback.ReactivePlaybacks.emplace();
  // Both lists grow together, so index i in one belongs to index i in the other; a reaction
  // without a result or an action is left out of both. The target is the source of its own
  // reactions.
  for (const auto& reaction : *attack->ReactiveAbilityResult) {
    if (reaction == nullptr) continue;
    IBattlerCardAction* action = target->GetAction(reaction->GetAbilityType(), reaction->AbilityId());
    if (action == nullptr) continue;
    playback.ReactiveActions->push_back(action);
    playback.ReactivePlaybacks->push_back(action->SourceInitialize(reaction, cards));
  }
}

std::shared_ptr<IBattlerAttackActionTargetPlayback> BattlerCardAttackAction::TargetInitialize(
    BattlerCard* source, std::int32_t heroId, StatType hitStatType, BattlerCard* sourceCard,
    battle_engine::AbilityResultPtr abilityResult, const CardList& cards, battle_engine::HitPtr hit,
    bool fillEffect, std::optional<float> shieldDelay) {
  auto playback = std::make_shared<BattlerAttackActionTargetPlayback>();
  playback->Source = generic::Ref<BattlerCard>(source);
  std::optional<battle_engine::StatMap> stats;
  if (hit != nullptr) stats = hit->Stats;
  const std::int32_t abilityId = abilityResult != nullptr ? abilityResult->AbilityId() : 0;
  if (fillEffect) {
    FillTargetPlayback(*playback, abilityResult, cards, sourceCard, stats);
    // A rule's delay of 0 or more replaces the one passed in, and a negative one leaves it. For an
    // AGI attack that passes 0.15, a rule with 0.3 gives 0.3 and a rule with -1 keeps 0.15.
    if (const auto* rule = GetEffectGroup(heroId, hitStatType, abilityId, nullptr);
        rule != nullptr && rule->ShieldDelay() >= 0) {
      shieldDelay = rule->ShieldDelay();
    }
    playback->EffectData = GetAttackEffect(heroId, hitStatType, false, abilityId, nullptr);
  } else {
    // Without effects EffectData stays unset, which TargetHitRoutine takes as nothing to play.
    playback->Source = generic::Ref<BattlerCard>(sourceCard);
    playback->Stats = stats;
    playback->AbilityResult = abilityResult;
    playback->Cards = cards;
  }
  // A hit that still has the default Hp carries no change, so the function stays empty and callers
  // must test it before the call.
  if (hit != nullptr && hit->Hp != BattlerConstants::DefaultHp) {
    generic::Ref<BattlerCard> target(Card());
    // The record holds the hit itself: it outlives the log entry it came from.
    auto stored = playback->Stats;
    // Captures the parts it needs and not the playback: the function is stored in the playback,
    // and a shared pointer back to it would keep both alive for good. If the card is gone by the
    // time of the call, nothing happens.
    playback->SnapshotAlterationAction = [target, hit, stored, shieldDelay](SnapshotType type) {
      BattlerCard* card = target.Get();
      if (card == nullptr) return;
      card->AlterGuildPoints(hit->GuildPoints, type);
      card->UpdateStats(hit->Hp, hit->Count, stored, type, true, shieldDelay, true, hit->Type, false,
                        battle_engine::Effect::None);
      if (hit->Effects) card->SetEffects(*hit->Effects, type);
    };
  }
  return playback;
}

generic::Steps BattlerCardAttackAction::PlayEffectsSideBySide(std::vector<EffectTemplate> effects,
                                                              BattlerActionEffectPlayParams params) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& t : effects) set->Add(GetEffectInstance(t, 0).Play(params));
  if (!set->IsEmpty()) co_yield set;
}

// Not a coroutine itself: both cards are read at the call, not when the returned steps first run.
generic::Steps BattlerCardAttackAction::StartRoutine(std::vector<EffectTemplate> effect,
                                                     generic::Ref<BattlerCard> targetCard) {
  return PlayEffectsSideBySide(std::move(effect),
                               BattlerActionEffectPlayParams(Card(), targetCard.Get(), false, true, false));
}

// Starts the body on the card's own executor, apart from the calling routine, which does not wait
// for it. Without a card or a fitting executor the body is dropped unplayed.
void BattlerCardAttackAction::StartOnExecutor(generic::Steps body) {
  BattlerCard* card = Card();
  auto* executor = card != nullptr ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor) : nullptr;
  if (executor != nullptr) executor->StartRoutine(std::move(body));
}

// Only an Hp below 1 crashes the card; at exactly 1 it stays. The crash runs on this action's
// card's executor, even though the crashing card is usually the target.
void BattlerCardAttackAction::Crash(std::int64_t hp, BattlerCard* card) {
  if (hp >= 1 || card == nullptr) return;
  if (auto* crash = card->CrashEffect()) StartOnExecutor(crash->Crash(generic::Ref<BattlerCard>(card)));
}

generic::Steps BattlerCardAttackAction::StartRoutine(SourceView pl) {
  BattlerCard* self = Card();
  const auto& attack = pl->AttackResult;
  const StatType stat = attack != nullptr ? attack->Attack.Source : StatType::None;
  const std::int32_t abilityId = pl->AbilityResult != nullptr ? pl->AbilityResult->AbilityId() : 0;
  SeparateBattlerEffectDescriptor* sep = nullptr;
  auto effects = GetAttackEffect(self != nullptr ? self->BattlerConfigId() : 0, stat, true, abilityId, &sep);
  BattlerCard* target = pl->TargetAction != nullptr ? pl->TargetAction->Card() : nullptr;
  // A descriptor means that no rule matched, so the effects list is empty here and the set below
  // adds only the start phase to it.
  if (sep != nullptr && self != nullptr) {
    SeparateEffectDescriptorSettings settings{
        generic::Ref<BattlerCard>(self), {generic::Ref<BattlerCard>(target)}, {}};
    StartOnExecutor(sep->Play(std::move(settings), sep->GetDelaysObj({0})));
  }
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(StartRoutine(std::move(effects), generic::Ref<BattlerCard>(target)));
  set->Add(PlayPhase(pl->StartEffect));
  // Applied before the yield, so the Target snapshot already holds the hit's result while the
  // start effects are still playing.
  if (pl->TargetPlayback != nullptr && pl->TargetPlayback->SnapshotAlterationAction)
    pl->TargetPlayback->SnapshotAlterationAction(SnapshotType::Target);
  if (pl->ReactiveActions && pl->ReactivePlaybacks) {
    for (std::size_t i = 0; i < pl->ReactiveActions->size(); ++i) {
      const auto& reaction = (*pl->ReactivePlaybacks)[i];
      // Reactions marked ReactOnStart begin here without being waited for; HitRoutine skips them
      // so that they don't play twice.
      if (reaction != nullptr && reaction->ReactOnStart)
        StartOnExecutor((*pl->ReactiveActions)[i]->Play(true, reaction));
    }
  }
  co_yield set;
}

// Plays the hit with the reactions around it: those in the before queue run beside the hit, those
// in the after queue once it has ended. The wait after the effect comes last, and only for a
// separate descriptor.
generic::Steps BattlerCardAttackAction::HitRoutine(SourceView pl) {
  BattlerCard* self = Card();
  const auto& attack = pl->AttackResult;
  const StatType stat = attack != nullptr ? attack->Attack.Source : StatType::None;
  const std::int32_t abilityId = pl->AbilityResult != nullptr ? pl->AbilityResult->AbilityId() : 0;
  SeparateBattlerEffectDescriptor* sep = nullptr;
  auto effects = GetAttackEffect(self != nullptr ? self->BattlerConfigId() : 0, stat, true, abilityId, &sep);
  // A separate descriptor decides when its effect changes the target, so the hit and the first
  // reaction wait for that moment. With a rule the delay is 0.
  const float delay = sep != nullptr ? sep->GetModelChangeDelay(0) : 0.0F;
  auto before = std::make_shared<generic::RoutinesQueue>();
  auto after = std::make_shared<generic::RoutinesQueue>();
  bool beforeEmpty = true;
  bool afterEmpty = true;
  bool hasReactives = false;
  if (pl->ReactiveActions && pl->ReactivePlaybacks) {
    for (std::size_t i = 0; i < pl->ReactiveActions->size(); ++i) {
      const auto& reaction = (*pl->ReactivePlaybacks)[i];
      if (reaction == nullptr || reaction->ReactOnStart) continue;
      hasReactives = true;
      auto body = (*pl->ReactiveActions)[i]->Play(true, reaction);
      // Once one reaction waits for the crash, all later ones follow it, which keeps their order.
      // For A, B and C with only B marked ReactAfterCrash, before holds A and after holds B, then
      // C.
      if (reaction->ReactAfterCrash || !afterEmpty) {
        after->Enqueue(std::move(body));
        afterEmpty = false;
      } else {
        // The queue plays its routines in turn, so only the first takes the delay; giving it to
        // each would add it up, once for every reaction.
        before->Enqueue(beforeEmpty ? PlayWithDelay(delay, std::move(body)) : std::move(body));
        beforeEmpty = false;
      }
    }
  }
  // Comes down to whether the before queue holds something, since a counted reaction is in one of
  // the two queues. Reactions that all come after the crash give false.
  const bool waitBeforeCrash = hasReactives && (afterEmpty || !beforeEmpty);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (!beforeEmpty) set->Add(before);
  const auto hit = attack != nullptr ? attack->TargetCard : nullptr;
  set->Add(PlayWithDelay(
      delay, HitRoutine<BattlerCardAttackAction>(pl->TargetAction, pl->TargetPlayback, std::move(effects),
                                                 hit, waitBeforeCrash, false, true, hasReactives)));
  co_yield set;
  // With reactions the hit's recorded state is applied again after the set, to both snapshots, so
  // what the before reactions wrote is overwritten by the attack's own result before the after
  // queue starts.
  if (hasReactives && pl->TargetPlayback != nullptr) {
    const auto& change = pl->TargetPlayback->SnapshotAlterationAction;
    if (change) change(SnapshotType::Target);
    BattlerCard* target = pl->TargetAction != nullptr ? pl->TargetAction->Card() : nullptr;
    if (target != nullptr && hit != nullptr)
      StartOnExecutor(target->HitGuildPoints(hit->GuildPoints, SnapshotType::Animated));
    if (change) change(SnapshotType::Animated);
  }
  if (!afterEmpty) co_yield after;
  if (sep != nullptr) co_yield BattleWait::Seconds(sep->AfterEffectDelay());
}

// Crashes the target here only when reactions were recorded and none of them is marked
// ReactAfterCrash. An engaged but empty list passes this test too; an unset one skips the crash.
generic::Steps BattlerCardAttackAction::ReturnRoutine(SourceView pl) {
  if (pl->ReactivePlaybacks) {
    const bool afterCrash =
        std::any_of(pl->ReactivePlaybacks->begin(), pl->ReactivePlaybacks->end(),
                    [](const SourcePlaybackPtr& r) { return r != nullptr && r->ReactAfterCrash; });
    if (!afterCrash && pl->AttackResult != nullptr && pl->AttackResult->TargetCard != nullptr &&
        pl->TargetAction != nullptr)
      Crash(pl->AttackResult->TargetCard->Hp, pl->TargetAction->Card());
  }
  co_yield PlayPhase(pl->ReturnEffect);
}

// The snapshot changes before the effects are checked, so a hit without effects still alters the
// card. An unset EffectData then ends the routine, while an empty list still plays the hit phase.
generic::Steps BattlerCardAttackAction::TargetHitRoutine(TargetView playback, bool alterSnapshot) {
  if (alterSnapshot && playback->SnapshotAlterationAction)
    playback->SnapshotAlterationAction(SnapshotType::Animated);
  if (!playback->EffectData) co_return;
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayEffectsSideBySide(
      *playback->EffectData,
      BattlerActionEffectPlayParams(playback->Source.Get(), Card(), false, false, false)));
  set->Add(PlayPhase(playback->HitEffect));
  co_yield set;
}

float BattlerCardAttackAction::GetDuration(StatType stat, const std::vector<EffectTemplate>& sourceEffects,
                                           const std::optional<std::vector<EffectTemplate>>& targetEffects,
                                           std::int32_t abilityId, std::int32_t heroId) const {
  float d = 0;
  if (!sourceEffects.empty()) {
    const float m = LongestDuration(sourceEffects);
    const bool plain = stat == StatType::ATK && !_effectGroupByAbilityId.contains(abilityId) &&
                       !_effectGroupByHeroId.contains(heroId);
    d = plain ? 2 * m : m;
  }
  if (targetEffects) d += LongestDuration(*targetEffects);
  return d;
}

// The reactions' lengths are summed, not compared, and the attack's own length is added: reactions
// of 0.5 and 0.7 with an attack of 1.0 give 2.2. A playback of another kind is left to the base.
float BattlerCardAttackAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                           std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerAttackActionSourcePlayback*>(&playback);
  if (pl == nullptr) return BattlerCardBaseAction::GetDuration(playback, heroId);
  float sum = 0;
  if (pl->ReactiveActions && pl->ReactivePlaybacks) {
    for (std::size_t i = 0; i < pl->ReactiveActions->size(); ++i) {
      auto* action = (*pl->ReactiveActions)[i];
      const auto& reaction = (*pl->ReactivePlaybacks)[i];
      if (action == nullptr || reaction == nullptr) continue;
      BattlerCard* card = action->Card();
      sum += action->GetDuration(*reaction, card != nullptr ? card->BattlerConfigId() : 0);
    }
  }
  BattlerCard* self = Card();
  const StatType stat = pl->AttackResult != nullptr ? pl->AttackResult->Attack.Source : StatType::None;
  const std::int32_t abilityId = pl->AbilityResult != nullptr ? pl->AbilityResult->AbilityId() : 0;
  SeparateBattlerEffectDescriptor* sep = nullptr;
  auto effects = GetAttackEffect(self != nullptr ? self->BattlerConfigId() : 0, stat, true, abilityId, &sep);
  // Without source effects the separate descriptor's length counts, or the base's if there is
  // none; the target's effects are not added in this case.
  if (effects.empty()) {
    return sum + (sep != nullptr ? sep->GetDuration() : BattlerCardBaseAction::GetDuration(playback, heroId));
  }
  std::optional<std::vector<EffectTemplate>> target;
  if (pl->TargetPlayback != nullptr) target = pl->TargetPlayback->EffectData;
  return sum + GetDuration(stat, effects, target, abilityId, heroId);
}

// This and the two methods below read the rule vectors, not the maps, so they work before
// PreloadEffects has run and include rules that the maps have overridden.
std::vector<EffectTemplate> BattlerCardAttackAction::GetEffectGroupsByHeroId() const {
  std::vector<EffectTemplate> out;
  for (const auto& rule : _effectGroupsByHeroId) AppendLooks(out, rule);
  return out;
}
std::vector<EffectTemplate> BattlerCardAttackAction::GetEffectGroupsByHitType() const {
  std::vector<EffectTemplate> out;
  for (const auto& rule : _effectGroupsByHitType) AppendLooks(out, rule);
  return out;
}
std::vector<EffectTemplate> BattlerCardAttackAction::GetEffectGroupsByAbilityId() const {
  std::vector<EffectTemplate> out;
  for (const auto& rule : _effectGroupsByAbilityId) AppendLooks(out, rule);
  return out;
}

// Collects every effect that the action may play: the base's, those of all rules whichever would
// match, and those of the separate descriptors that are set. Repeats are not removed.
std::vector<EffectTemplate> BattlerCardAttackAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  for (auto list : {GetEffectGroupsByHeroId(), GetEffectGroupsByHitType(), GetEffectGroupsByAbilityId()})
    all.insert(all.end(), list.begin(), list.end());
  for (const auto* sep : {_wisEffect.Get(), _atkEffect.Get()}) {
    if (sep == nullptr) continue;
    auto list = sep->EffectsToPreload();
    all.insert(all.end(), list.begin(), list.end());
  }
  return all;
}

}  // namespace orvik::features::battler
