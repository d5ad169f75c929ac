/*
 * Runs one card on the battle field: it holds the card's state, draws it and finds the action that
 * plays an ability. The state is kept twice, as an Animated snapshot that drives the hit point
 * bar, portrait and status icons, and as a Target snapshot that CheckSnapshotsEquality compares
 * against. Changes name the snapshot they apply to, and the bar and the hit, miss and cure events
 * follow the Animated one only. Initialize must come before ability lookups, since it fills the
 * mount points and action maps that they read.
 */
#include "features/battler/card/battler_card.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "features/battler/actions/card_action.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/card/card_hit_points.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/card_statuses.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/debug/errors.h"
#include "generic/random/random.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::HitResultType;

// Maps action class names to the ability types they play. Row order is registration order, and
// GetAction returns the first match, so if a type were listed in two rows the earlier row whose
// action is found on the card would win. A new ability type needs an entry here, or a unique
// action with its ability id, for GetAction to find anything.
const std::vector<CardActionRow>& CardActionTable() {
  using A = AbilityType;
  static const std::vector<CardActionRow> table{
      {"BattlerCardAttackAction", {A::PhysicalAttack}},
      {"BattlerCardEffectAction", {A::Effect}},
      {"BattlerCardAttackBonusAction",
       {A::AtkrageBonus, A::ReflectDamage, A::AtksilenceBonus, A::AtkforkBonus, A::AtkRaceBonus,
        A::AtkFixedDamage, A::AtkAbsorbBonus, A::AtkBonus, A::AtkeffectBonus, A::AtkDispelBonus}},
      {"BattlerCardAtkvampAction", {A::AtkvampGrowBonus, A::AtkvampBonus}},
      {"BattlerCardAtkBonusBombAction", {A::AtkBonusBomb}},
      {"BattlerCardAtkBonusBombAllyAction", {A::AtkBonusBombAlly}},
      {"BattlerCardBurnAction", {A::Burn}},
      {"BattlerCardCorruptionAction", {A::Corruption}},
      {"BattlerCardBuffStatsAction",
       {A::BuffStats,       A::BuffAllStats,    A::BuffRaceHunter,        A::BuffRaceHunterMult,
        A::BuffClassHunter, A::BuffRaceStats,   A::BuffAbilityChance,     A::BuffStatsRelatively,
        A::BuffSelfStats,   A::BuffAddStatSelf, A::BuffRaceAlly,          A::Dispel,
        A::Bless,           A::Enchant,         A::BuffClassStats,        A::BuffTeamVersusRace,
        A::BuffTeamClass,   A::BuffTeamRace,    A::BuffSelfAbilityChance, A::TargetPacked}},
      {"BattlerCardSacrificeAction", {A::Sacrifice}},
      {"BattlerCardSacrificeAllyStatusAction", {A::SacrificeAllyStatus}},
      {"BattlerCardDevourAction", {A::Devour}},
      {"BattlerCardDecayAction", {A::Decay}},
      {"BattlerCardSilenceAction", {A::DebuffSilence, A::GlobalSilence}},
      {"BattlerCardDebuffAction",
       {A::DebuffEnemy, A::DebuffAllEnemy, A::DebuffRaceEnemy, A::DebuffAbilityChance,
        A::DebuffEnemyRelatively, A::DebuffEnemyAbsorb, A::StealAbility, A::Curse}},
      {"BattlerCardAddPassiveAction", {A::AddPassive, A::AddOtherPassive}},
      {"BattlerCardBreakGuildpointsAction", {A::BreakGuildpoints}},
      {"BattlerCardHealAction", {A::HealAll, A::RecoveryRace}},
      {"BattlerCardReviveAction", {A::Revive}},
      {"BattlerCardDefenceAction", {A::Defence}},
      {"BattlerCardMorphAction",
       {A::Morph, A::MorphAlly, A::MorphCustom, A::MorphEnemy, A::Shapeshift, A::AddClass, A::ChangeClass,
        A::AddRace, A::ChangeRace, A::AddClassToRace}},
      {"BattlerCardRiseAction",
       {A::Rise, A::RiseSelf, A::Summon, A::SummonDead, A::SummonCopy, A::Spawn, A::SpawnFromQueue}},
      {"BattlerCardSelfPackedAction", {A::SelfPacked}},
      {"BattlerCardAttackAllAction", {A::AtkAllBonus}},
  };
  return table;
}

namespace {
// Only units stand for several cards; a card of no known kind is one card.
bool Stacks(battle_engine::CardType type) { return type == battle_engine::CardType::Unit; }

// The map is a function local so that it is built on first use. A registration that runs during
// static initialisation therefore finds it ready, whatever the order of the source files.
std::unordered_map<std::string, CardActionFinder>& Finders() {
  static std::unordered_map<std::string, CardActionFinder> finders;
  return finders;
}
}  // namespace

void RegisterCardActionFinder(const char* className, CardActionFinder finder) {
  // Registering a class name again replaces its earlier finder.
  Finders()[className] = finder;
}

CardActionFinder FindCardActionFinder(const char* className) {
  auto found = Finders().find(className);
  return found != Finders().end() ? found->second : nullptr;
}

void BattlerCard::EffectRoot::Describe(platform::Fields<EffectRoot>& f) {
  f.Required("_mountType", &EffectRoot::_mountType).Required("_transform", &EffectRoot::_transform);
}

void BattlerCard::Describe(platform::Fields<BattlerCard>& f) {
  // Only the card root and the hit points are required here. The other parts may be absent from a
  // template, which is why the methods below test each one for null before using it.
  f.Required("_cardRoot", &BattlerCard::_cardRoot)
      .Optional("_visualParts", &BattlerCard::_visualParts)
      .Optional("_effectsRoots", &BattlerCard::_effectsRoots)
      .Optional("_animator", &BattlerCard::_animator)
      .Optional("_abilityProcEffects", &BattlerCard::_abilityProcEffects)
      .Optional("_reactiveProcEffects", &BattlerCard::_reactiveProcEffects)
      .Optional("_breakGuildPointsEffect", &BattlerCard::_breakGuildPointsEffect)
      .Optional("_crashEffect", &BattlerCard::_crashEffect)
      .Optional("_strongEffect", &BattlerCard::_strongEffect)
      .Optional("_appearEffect", &BattlerCard::_appearEffect)
      .Optional("_bonusEffect", &BattlerCard::_bonusEffect)
      .Required("_battlerCardHitPoints", &BattlerCard::_battlerCardHitPoints)
      .Optional("_statuses", &BattlerCard::_statuses)
      .Optional("_portrait", &BattlerCard::_portrait)
      .Optional("_initPoint", &BattlerCard::_initPoint);
}

const model::CardSnapshot& BattlerCard::GetCardSnapshot(SnapshotType type) const {
  switch (type) {
    case SnapshotType::Animated:
      return _animatedSnapshot;
    case SnapshotType::Target:
      return _targetSnapshot;
  }
  // Reading with an unknown type throws, while the pointer version below returns null, so that
  // writers can skip such a type quietly.
  throw generic::NotImplementedError(generic::EnumToString(type));
}

model::CardSnapshot* BattlerCard::Snapshot(SnapshotType type) {
  switch (type) {
    case SnapshotType::Animated:
      return &_animatedSnapshot;
    case SnapshotType::Target:
      return &_targetSnapshot;
  }
  return nullptr;
}

platform::Node& BattlerCard::CardTransform() const { return _cardRoot ? *_cardRoot : OwnerNode(); }
platform::Node& BattlerCard::InitialPoint() const { return _initPoint ? *_initPoint : OwnerNode(); }
glm::vec3 BattlerCard::InitialPosition() const { return InitialPoint().Position(); }

void BattlerCard::Initialize(std::int32_t id, engine::IPoolManager*) {
  // This stands before the guard, so it is applied again on each call; everything after the guard
  // happens once, and a later call with another id leaves the first id in place.
  if (auto* portrait = Portrait()) portrait->AllowCrown = false;
  if (_initialized) return;
  // If two roots share a mount type, the later one replaces the earlier.
  for (const auto& root : _effectsRoots) _mountPoints[root.MountType()] = root._transform;
  Id = id;
  _initialized = true;
  if (auto* bar = HitPoints()) bar->Initialize();
  // Registration comes last because it hands this card to the Init of each action, by which time
  // the id and mount points are set.
  RegisterActions();
}

// Init runs once for each registered type, not once for each action. The silence action has two
// types and so gets two Init calls, which means an action's Init has to bear being repeated.
void BattlerCard::Register(AbilityType type, IBattlerCardAction* action) {
  _actions.emplace_back(type, action);
  action->Init(*this);
}

void BattlerCard::RegisterActions() {
  // Each class is the first component of it, or of a class derived from it, among the active
  // children in depth-first order; the unique actions under "UniqEffects" come after the standard ones.
  for (const auto& row : CardActionTable()) {
    auto finder = FindCardActionFinder(row.ClassName);
    // A class with no finder, or one the card has no component for, is passed over; GetAction then
    // returns null for its types.
    if (finder == nullptr) continue;
    IBattlerCardAction* action = finder(OwnerNode());
    if (action == nullptr) continue;
    for (auto type : row.Types) Register(type, action);
  }
  // The fallback action plays on this card too, though no ability type maps to it.
  if (auto* test =
          OwnerNode().GetComponentInChildren<BattlerCardTestAction>(platform::Search::IncludeInactive))
    test->Init(*this);
  platform::Node* uniques = OwnerNode().Find("UniqEffects");
  if (uniques == nullptr) return;
  for (auto* marked :
       uniques->GetComponentsInChildren<IBattlerCardUniqAction>(platform::Search::IncludeInactive)) {
    auto* action = dynamic_cast<IBattlerCardAction*>(marked);
    // The marker interface only supplies the ids, so the component must also be a card action to
    // be played. One without ids could not be looked up, and it is left out without an Init call.
    if (action == nullptr || marked->AbilId().empty()) continue;
    // An ability id claimed by two unique actions ends up with the later one.
    for (std::int32_t id : marked->AbilId()) _effectsByAbildId[id] = action;
    _uniqueOrder.push_back(action);
    action->Init(*this);
  }
}

platform::Node* BattlerCard::TryGetEffectMountpoint(MountPoint mountPoint) const {
  auto found = _mountPoints.find(mountPoint);
  return found != _mountPoints.end() ? found->second.Get() : nullptr;
}

void BattlerCard::SetupOwnerIcon(std::shared_ptr<platform::Texture> picture, const std::string& icon,
                                 bool self) {
  if (auto* portrait = Portrait()) portrait->SetupOwner(std::move(picture), icon, self);
}

void BattlerCard::SetScale(bool negative, float cardScale, bool portraitFlip) {
  // The sign of the scale is dropped: -1.5 sets the card to 1.5. Mirroring is carried by
  // `negative` instead, which flips the bar and is passed on to the statuses.
  const float scale = std::fabs(cardScale);
  CardTransform().SetLocalScale(glm::vec3(scale));
  if (portraitFlip) {
    if (auto* portrait = Portrait()) portrait->SetupScale(true);
  }
  if (auto* bar = HitPoints()) bar->SetScale(negative ? -1.0F : 1.0F);
  if (auto* statuses = Statuses()) statuses->SetScale(negative, false);
  Scale = scale;
  if (auto* crash = CrashEffect()) crash->OwnerNode().SetLocalScale(glm::vec3(scale));
  if (auto* strong = StrongEffect()) strong->OwnerNode().SetLocalScale(glm::vec3(scale));
}

bool BattlerCard::CheckSnapshotsEquality() const { return CheckSnapshotsEquality(_animatedSnapshot); }

bool BattlerCard::CheckSnapshotsEquality(const model::CardSnapshot& other) const {
  // An empty snapshot also matches a target at 0 hit points, so a card that is gone on one side
  // and dead on the other counts as equal.
  if (other.IsEmpty()) return _targetSnapshot.IsEmpty() || _targetSnapshot.Hp() == 0;
  return model::CardSnapshot::Check(Id, other, _targetSnapshot);
}

void BattlerCard::ResolveStatuses() {
  // With no animated card there is nothing to derive statuses from, and the icons stay as they
  // were.
  if (_animatedSnapshot.IsEmpty()) return;
  if (auto* statuses = Statuses()) statuses->SetStatuses(BattlerCardStatusResolver::ResolveStatuses(*this));
}

// The common path for changing a snapshot: `change` edits the stored snapshot in place, then the
// status icons are worked out again. That second step also follows a change to the Target
// snapshot, and it runs even if `change` returned early without writing.
template <class F>
void BattlerCard::Alter(SnapshotType type, F&& change) {
  model::CardSnapshot* snapshot = Snapshot(type);
  if (snapshot == nullptr) return;
  change(*snapshot);
  ResolveStatuses();
}

void BattlerCard::RedrawHitPoints() {
  auto* bar = HitPoints();
  if (bar == nullptr) return;
  // The limits are per unit and the bar shows the whole stack, so 3 units with a limit of 200 give
  // a bar of 600. The count is widened to 64 bits before it is multiplied.
  const auto count = static_cast<std::int64_t>(_animatedSnapshot.Count());
  bar->SetBaseHitPoints(_animatedSnapshot.BaseHpLimit() * count);
  bar->SetHitPoints(_animatedSnapshot.Hp(), _animatedSnapshot.HpLimit() * count);
}

void BattlerCard::SetData(const model::CardSnapshot& snap, std::shared_ptr<const ICardInfo> info,
                          const std::vector<SnapshotType>& snapshotTypes) {
  // Info is replaced before the loop because the portrait below is set from it. A null info leaves
  // the portrait's picture unchanged.
  Info = std::move(info);
  for (SnapshotType type : snapshotTypes) {
    // The Target snapshot decides whether the card's node is active; setting only the Animated one
    // does not switch it on or off.
    if (type == SnapshotType::Target) OwnerNode().SetActive(!snap.IsEmpty());
    model::CardSnapshot* snapshot = Snapshot(type);
    if (snapshot == nullptr) continue;
    // Empty data clears the stored snapshot and skips the redraw, so the bar and portrait keep
    // what they last showed.
    if (snap.IsEmpty()) {
      *snapshot = model::CardSnapshot();
      continue;
    }
    if (type == SnapshotType::Animated && Info != nullptr) {
      if (auto* portrait = Portrait()) portrait->SetData(Info->Icon(), Info->Avatar(), Info->Frame());
    }
    *snapshot = model::CardSnapshot::Copy(snap);
    if (type == SnapshotType::Animated) {
      if (auto* bar = HitPoints()) {
        bar->ToggleCounter(Stacks(_animatedSnapshot.Type()));
        bar->SetCount(_animatedSnapshot.Count());
      }
      // Both calls read the animated snapshot, so they have to follow the copy made above.
      RedrawHitPoints();
      ResolveStatuses();
    }
  }
}

void BattlerCard::SetupOwner(const std::string& owner, const std::vector<SnapshotType>& snapshotTypes) {
  for (SnapshotType type : snapshotTypes) {
    // An empty snapshot is left untouched, so it gets no owner.
    if (auto* snapshot = Snapshot(type); snapshot != nullptr && !snapshot->IsEmpty())
      snapshot->OwnerId = owner;
  }
}

void BattlerCard::SetupCardID(std::int32_t cardId, const std::vector<SnapshotType>& snapshotTypes) {
  for (SnapshotType type : snapshotTypes) {
    if (auto* snapshot = Snapshot(type); snapshot != nullptr && !snapshot->IsEmpty())
      snapshot->CardID = cardId;
  }
}

// The two default constants mean "leave as it is", which lets a caller change the hit points
// without the count, or the count without the hit points.
void BattlerCard::WriteHitPoints(model::CardSnapshot& snapshot, std::int64_t value, std::int32_t unitsCount) {
  if (value != BattlerConstants::DefaultHp) snapshot.HpValue = value;
  if (unitsCount != BattlerConstants::DefaultCount) snapshot.CountValue = unitsCount;
}

void BattlerCard::SetHitPoints(std::int64_t value, std::int32_t unitsCount, SnapshotType type) {
  Alter(type, [&](model::CardSnapshot& snapshot) { WriteHitPoints(snapshot, value, unitsCount); });
  // A Target change is data only. For the Animated snapshot the bar is redrawn after the write,
  // since it takes its numbers from the snapshot.
  if (type != SnapshotType::Animated) return;
  RedrawHitPoints();
  if (Stacks(_animatedSnapshot.Type())) {
    if (auto* bar = HitPoints()) bar->SetCount(_animatedSnapshot.Count());
  }
}

void BattlerCard::CheckStrong(const model::CardSnapshot& snapshot, SnapshotType type,
                              std::optional<float> shieldDelay) {
  if (snapshot.IsEmpty() || SkipEffects()) return;
  // The event needs both the strong status and exactly 1 hit point left; at 2 or at 0 nothing is
  // sent. It is sent for either snapshot, and listeners tell them apart by the type it carries.
  if (battle_engine::CardStatusMaskRules::HasStrong(snapshot.Status()) && snapshot.Hp() == 1)
    OnStrong.Dispatch(this, CardStrong{type, shieldDelay});
}

void BattlerCard::Hit(std::int64_t hp, std::int32_t unitsCount, SnapshotType type, bool isHit,
                      HitResultType hit, battle_engine::Effect effect, std::optional<float> shieldDelay) {
  model::CardSnapshot* snapshot = Snapshot(type);
  if (snapshot == nullptr || snapshot->IsEmpty()) return;
  // Taken before SetHitPoints writes to the same snapshot; read afterwards, the difference would
  // be 0. Going from 100 to 70 reports a change of -30.
  const std::int64_t oldHp = snapshot->Hp();
  SetHitPoints(hp, unitsCount, type);
  if (type == SnapshotType::Animated) {
    // A dodge counts as a miss only if the hit points stayed the same. A dodged hit that still
    // changed them is reported as a hit, and so is an undodged one that changed nothing, with a
    // change of 0.
    if (hit == HitResultType::Dodged && oldHp == hp) {
      OnMiss.Dispatch(this);
    } else {
      OnHit.Dispatch(this, CardHit{hp - oldHp, 0, isHit, effect});
    }
  }
  CheckStrong(*snapshot, type, shieldDelay);
}

void BattlerCard::UpdateStats(std::int64_t hp, std::int32_t unitsCount,
                              const std::optional<battle_engine::StatMap>& stats, SnapshotType type,
                              bool isHit, std::optional<float> shieldDelay, bool dispatchHitEvent,
                              HitResultType hit, bool skipStrong, battle_engine::Effect effect) {
  model::CardSnapshot* snapshot = Snapshot(type);
  if (snapshot == nullptr || snapshot->IsEmpty()) return;
  // The old limit, hit points and count are all read before the merge and SetHitPoints change the
  // snapshot. A stat map without HP leaves the new limit equal to the old one.
  const std::int64_t oldLimit = snapshot->HpLimit();
  std::int64_t newLimit = oldLimit;
  if (stats) {
    if (const auto* limit = stats->Find(battle_engine::StatType::HP)) newLimit = *limit;
  }
  const std::int64_t oldHp = snapshot->Hp();
  const std::int64_t oldCount = snapshot->Count();
  if (stats) {
    // The map may be shared with other copies of the snapshot: write into a copy of it.
    auto merged = std::make_shared<battle_engine::StatMap>(snapshot->Stats ? *snapshot->Stats
                                                                           : battle_engine::StatMap{});
    // Merging keeps the stats that the incoming map does not mention.
    for (const auto& [stat, value] : *stats) merged->Set(stat, value);
    snapshot->Stats = std::move(merged);
  }
  SetHitPoints(hp, unitsCount, type);
  if (dispatchHitEvent && type == SnapshotType::Animated && hp != BattlerConstants::DefaultHp) {
    // Separates a change of the limit from the damage. For a single card at 100 of 100 whose limit
    // rises to 120 while its hit points end at 90, 120 is expected, so the event carries -30 as
    // the hit and 20 as the growth.
    const std::int64_t expected = oldHp + (newLimit - oldLimit);
    if (hp == expected && hit == HitResultType::Dodged) {
      OnMiss.Dispatch(this);
    } else {
      OnHit.Dispatch(this, CardHit{hp - expected, (newLimit - oldLimit) * oldCount, isHit, effect});
    }
  }
  // Only a drop in hit points can trigger the strong check here; a pure stat change or a gain does
  // not.
  if (!skipStrong && hp < oldHp) CheckStrong(*snapshot, type, shieldDelay);
}

void BattlerCard::Cure(std::int64_t hp, SnapshotType type, bool checkZero, bool setHitPoints) {
  model::CardSnapshot* snapshot = Snapshot(type);
  if (snapshot == nullptr) return;
  // With `checkZero`, a cure that changes nothing is dropped, event included; without it,
  // listeners also receive a cure of 0.
  if (checkZero && hp == snapshot->Hp()) return;
  const std::int64_t oldHp = snapshot->Hp();
  // If `setHitPoints` is false the snapshot keeps its value and only the event is sent. In both
  // cases the amount is measured from the old hit points: 40 to 65 reports 25.
  if (setHitPoints) SetHitPoints(hp, snapshot->Count(), type);
  if (type == SnapshotType::Animated) OnCured.Dispatch(this, hp - oldHp);
}

void BattlerCard::AlterStats(const std::optional<battle_engine::StatMap>& stats, SnapshotType type) {
  if (!stats) return;
  Alter(type, [&](model::CardSnapshot& snapshot) {
    // An empty snapshot has nothing to change, as a hit on it changes nothing.
    if (snapshot.IsEmpty()) return;
    auto merged =
        std::make_shared<battle_engine::StatMap>(snapshot.Stats ? *snapshot.Stats : battle_engine::StatMap{});
    for (const auto& [stat, value] : *stats) merged->Set(stat, value);
    snapshot.Stats = std::move(merged);
  });
}

void BattlerCard::AlterStat(battle_engine::StatType stat, std::int64_t value, SnapshotType type) {
  // Goes through the merge with a map of one entry, so the card's other stats stay.
  AlterStats(battle_engine::StatMap{{stat, value}}, type);
}

void BattlerCard::AlterProc(double value, SnapshotType type) {
  Alter(type, [&](model::CardSnapshot& snapshot) { snapshot.ProcChanse = value; });
}

// Reports how the points moved so that the caller can choose what to play. Going from 3 to 1
// stores 1 and returns Debuffed, from 1 to 3 stores 3 and returns Buffed, and an equal value
// returns None. DefaultGp means no change. DecreasedGp writes nothing either, but returns Debuffed
// if the card has at least 1 point.
BattlerStatusValueAlteration BattlerCard::AlterGuildPoints(std::int32_t guildPoints, SnapshotType type) {
  auto result = BattlerStatusValueAlteration::None;
  model::CardSnapshot* snapshot = Snapshot(type);
  if (snapshot == nullptr || snapshot->IsEmpty()) return result;
  Alter(type, [&](model::CardSnapshot& s) {
    if (guildPoints == BattlerConstants::DefaultGp) return;
    if (guildPoints == BattlerConstants::DecreasedGp) {
      if (s.GuildPoints() >= 1) result = BattlerStatusValueAlteration::Debuffed;
      return;
    }
    if (guildPoints == s.GuildPoints()) return;
    result = guildPoints < s.GuildPoints() ? BattlerStatusValueAlteration::Debuffed
                                           : BattlerStatusValueAlteration::Buffed;
    s.GuildPointsValue = guildPoints;
  });
  return result;
}

generic::Steps BattlerCard::HitGuildPoints(std::int32_t guildPoints, SnapshotType type) {
  // The alteration is the first operand, so the points are written for either snapshot even when
  // the routine ends here without an effect.
  if (AlterGuildPoints(guildPoints, type) != BattlerStatusValueAlteration::Debuffed ||
      type != SnapshotType::Animated)
    co_return;
  auto set = std::make_shared<generic::RoutinesSet>();
  const BattlerActionEffectPlayParams params(this, nullptr, false, true, false);
  for (const auto& instance : GetEffectsInstance<BattlerActionEffect>(_breakGuildPointsEffect)) {
    if (auto* effect = instance.Get()) set->Add(effect->Play(params));
  }
  // The effects are gathered into one set and yielded once, not yielded one after another.
  co_yield set;
}

void BattlerCard::Revive(const battle_engine::ICardConfig& data, SnapshotType type) {
  Alter(type, [&](model::CardSnapshot& snapshot) {
    snapshot = model::CardSnapshot::FromReviveResult(snapshot, data);
  });
  if (type != SnapshotType::Animated) return;
  // The bar is brought up to date before Show turns the visual parts on, so the revived card
  // appears with its new values.
  RedrawHitPoints();
  Show();
}

void BattlerCard::AddStatus(CardStatusMask mask, SnapshotType type) {
  if (mask == CardStatusMask::None) return;
  Alter(type, [&](model::CardSnapshot& snapshot) {
    // Adds to the statuses already present. SetStatus below replaces the whole mask, so it is the
    // one that can clear a status.
    snapshot.StatusValue = battle_engine::FlagsOr(snapshot.StatusValue, mask);
  });
  if (type == SnapshotType::Animated) ResolveStatuses();
}

void BattlerCard::SetStatus(CardStatusMask mask, SnapshotType type) {
  Alter(type, [&](model::CardSnapshot& snapshot) { snapshot.StatusValue = mask; });
  if (type == SnapshotType::Animated) ResolveStatuses();
}

void BattlerCard::SetEffects(const battle_engine::EffectList& effects, SnapshotType type) {
  Alter(type, [&](model::CardSnapshot& snapshot) {
    // A new list object is made on each call, so a holder of the earlier shared list keeps its
    // contents.
    snapshot.Effects = std::make_shared<const battle_engine::EffectList>(effects);
  });
  if (type == SnapshotType::Animated) ResolveStatuses();
}

void BattlerCard::SetVisualParts(bool active) {
  if (!OwnerNode().IsAlive()) return;
  for (const auto& part : _visualParts) {
    if (auto* node = part.Get()) node->SetActive(active);
  }
}

// SetVisualParts switches the parts together, so the first one stands for all. A card with no
// visual parts counts as not shown, which makes Hide do nothing for it.
bool BattlerCard::IsShown() const {
  return !_visualParts.empty() && _visualParts.front() && _visualParts.front()->ActiveSelf();
}

void BattlerCard::Show() {
  // Puts the card root back at its origin, dropping any offset that a movement left on it.
  CardTransform().SetLocalPosition(glm::vec3(0));
  SetVisualParts(true);
  if (auto* animator = _animator.Get()) {
    animator->SetEnabled(true);
    if (OwnerNode().ActiveInHierarchy()) animator->Step(0);
  }
}

void BattlerCard::Hide() {
  if (!IsShown()) return;
  // Effects are stopped while the parts are still active: StopEffects skips an animator whose node
  // is inactive, and the animator may sit on one of these parts.
  StopEffects();
  SetVisualParts(false);
}

void BattlerCard::StopEffects() {
  if (auto* strong = StrongEffect()) strong->ForceStop();
  if (auto* appear = AppearEffect()) appear->Stop();
  if (auto* crash = CrashEffect()) crash->Stop();
  auto* animator = _animator.Get();
  if (animator != nullptr && animator->Enabled() && animator->OwnerNode().ActiveSelf()) {
    if (OwnerNode().ActiveInHierarchy()) animator->Step(0);
    animator->SetEnabled(false);
  }
}

void BattlerCard::ToggleBars(bool value) {
  if (auto* bar = HitPoints()) bar->OwnerNode().SetActive(value);
}

IBattlerCardAction* BattlerCard::TryGetActionByAbilId(std::int32_t id) const {
  auto found = _effectsByAbildId.find(id);
  return found != _effectsByAbildId.end() ? found->second : nullptr;
}

// A unique action for the ability id takes precedence over the standard one for the type. Id 0
// means no particular ability and goes straight to the type. The result is null when neither
// lookup finds an action, so callers must test it.
IBattlerCardAction* BattlerCard::GetAction(AbilityType type, std::int32_t abilityId) const {
  if (abilityId != 0) {
    if (auto* unique = TryGetActionByAbilId(abilityId)) return unique;
  }
  for (const auto& [t, action] : _actions) {
    if (t == type) return action;
  }
  return nullptr;
}

// The state name is taken by value because the coroutine outlives the call that made it;
// PlayEffects passes a local string that is gone by the later frames.
generic::Steps BattlerCard::PlayState(std::string state) {
  if (state.empty() || SkipEffects()) co_return;
  auto animatorRef = _animator;
  auto* animator = animatorRef.Get();
  if (animator == nullptr) co_return;
  platform::Node& node = animator->OwnerNode();
  // An inactive node is switched on just long enough to put the animator at the end of the state
  // (time 1.0), then switched off again. No frame is yielded, so nothing waits for an animation
  // that cannot be seen.
  if (!node.ActiveSelf()) {
    node.SetActive(true);
    animator->Play(state, 0, 1.0F);
    animator->Step(0);
    node.SetActive(false);
    co_return;
  }
  animator->Play(state, 0, 0.0F);
  // Counts frames in a row without a transition and ends at the fifth. Three calm frames, one in
  // transition and five more calm ones end the routine on the ninth. A disabled animator counts as
  // calm, so the loop cannot hang on it.
  int calm = 0;
  while (true) {
    co_yield generic::NextFrame();
    // The animator is fetched again after each frame, since it may have gone while the routine was
    // suspended.
    animator = animatorRef.Get();
    if (animator == nullptr) co_return;
    if (animator->Enabled() && animator->IsInTransition(0)) {
      calm = 0;
    } else if (++calm >= 5) {
      co_return;
    }
  }
}

std::shared_ptr<generic::RoutinesSet> BattlerCard::PlayEffects(const BattlerCardEffects* effects,
                                                               float distanceFactor) {
  auto set = std::make_shared<generic::RoutinesSet>();
  // Null effects give an empty set, not a null pointer, so callers can add to or yield the result
  // directly.
  if (effects == nullptr) return set;
  std::string state = effects->AnimatorState;
  // A non-empty random list overrides the fixed animator state.
  if (!effects->RandomAnimatorState.empty()) {
    const auto index =
        generic::random_utils::Next(static_cast<std::int32_t>(effects->RandomAnimatorState.size()));
    state = effects->RandomAnimatorState[static_cast<std::size_t>(index)];
  }
  // A name made up only of spaces or tabs counts as no state.
  if (state.find_first_not_of(" \t") != std::string::npos) set->Add(PlayState(state));
  for (const auto& effect : effects->Effects) set->Add(effect.Launch(distanceFactor));
  return set;
}

std::vector<EffectTemplate> BattlerCard::EffectsToPreload() const {
  std::vector<EffectTemplate> all;
  // The list goes through the registered types, so an action with several types adds its effects
  // once for each; the result may hold duplicates.
  for (const auto& [type, action] : _actions) {
    auto list = action->EffectsToPreload();
    all.insert(all.end(), list.begin(), list.end());
  }
  all.insert(all.end(), _abilityProcEffects.begin(), _abilityProcEffects.end());
  all.insert(all.end(), _reactiveProcEffects.begin(), _reactiveProcEffects.end());
  all.insert(all.end(), _breakGuildPointsEffect.begin(), _breakGuildPointsEffect.end());
  return all;
}

std::vector<engine::PoolPreloadData> BattlerCard::PoolPreloadData() const {
  std::vector<engine::PoolPreloadData> out;
  for (const auto& t : EffectsToPreload()) {
    // Templates without a prototype have nothing to pool and are left out.
    if (const auto* prototype = t.Prototype()) out.push_back({prototype, 0, 1});
  }
  return out;
}

}  // namespace orvik::features::battler
