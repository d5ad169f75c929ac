#pragma once
// The result shapes that serve the readable ability types; the type table says which shape and
// which extra keys each type has.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_result.h"
#include "generic/collections/ordered_map.h"

namespace orvik::battle_engine {

template <typename V>
using CardMap = generic::OrderedMap<int32_t, V>;

// The values of one physical attack.
struct Attack {
  StatType Source = StatType::None;
  int64_t Damage = 0;
  int64_t PureDamage = 0;
  bool IsGuildBreaker = false;
  int32_t MissChance = 0;

  static Attack FromDict(const Json& dict);
  Json ToDict() const;
};

// The state in which a hit leaves one card.
struct HitResult {
  int32_t CardPos = -1;
  int64_t Hp = 0;
  int32_t GuildPoints = 0;
  int32_t Count = 1;
  HitResultType Type = HitResultType::Damaged;
  std::optional<StatMap> Stats;
  std::optional<EffectList> Effects;

  static HitResult FromDict(const Json& dict);
  void WriteTo(Json& out) const;
  bool Equals(const HitResult& other) const;
};

// A burned card: the attack's hit, then its hit points and count after the burn.
struct BurnData : HitResult {
  int64_t HpAfterBurn = 0;
  int32_t CountAfterBurn = 1;
};

// A corrupted card: the attack's hit, then its hit points and count after the corruption.
struct CorruptionData : HitResult {
  int64_t HpAfterCorruption = 0;
  int32_t CountAfterCorruption = 1;
};

struct DecayData {
  int32_t TargetCardId = -1;
  int64_t TargetCardHp = 0;
  int32_t TargetCardCount = 1;
  std::optional<StatMap> Stats;        // of the acting card
  std::optional<StatMap> TargetStats;  // of the decayed card
  std::optional<EffectList> TargetEffects;
};

struct DevourData {
  int32_t TargetCardId = -1;
  int64_t TargetCardHp = 0;
  int32_t TargetCardCount = 1;
  std::optional<EffectList> TargetCardEffects;
  int64_t SourceCardHp = 0;
  std::optional<StatMap> SourceStats;
};

// One changed card of a buff, debuff, dispel or guild-point break.
struct BuffResult {
  int32_t Position = -1;
  std::optional<StatMap> Stats;
  int64_t Hp = 0;

  static BuffResult FromDict(const Json& dict);
  void WriteTo(Json& out) const;
};

class BuffSelfSilmpleResult;

// One card in a new form.
struct MorphData {
  int32_t Position = -1;
  CardConfig NewConfig;
  int64_t Hp = 0;
  int64_t HpAfterMorph = 0;
  CardStatusMask MaskAfterMorph = CardStatusMask::None;
  std::optional<AbilityResultList> OpeningAbilityResult;

  // The one opening result when it is a BuffSelfStats, else null.
  const BuffSelfSilmpleResult* SimpleOpening() const;
  static MorphData FromDict(const Json& dict);
  void WriteTo(Json& out) const;
};

struct SpawnData : MorphData {
  int32_t Rarity = 0;
  int32_t Stars = 0;
  int32_t GuildPoints = 0;
  int32_t ValorRank = 0;
  int32_t Count = 1;
  int32_t CapRank = 0;

  static SpawnData FromDict(const Json& dict);
  void WriteTo(Json& out) const;
};

struct ReviveData {
  int32_t Position = -1;
  CardConfig Config;
  std::optional<AbilityResultList> Openings;

  const BuffSelfSilmpleResult* SimpleOpening() const;
};

using HitPtr = std::shared_ptr<const HitResult>;
using BuffPtr = std::shared_ptr<const BuffResult>;
using MorphPtr = std::shared_ptr<const MorphData>;
using SpawnPtr = std::shared_ptr<const SpawnData>;

// A plain physical attack (0) with the reactions it set off.
class PhysicalAttackResult final : public AbstractAbilityResult {
 public:
  PhysicalAttackResult(Attack attack, HitPtr hitResult, std::optional<AbilityResultList> reactive)
      : AbstractAbilityResult(AbilityType::PhysicalAttack),
        Attack(attack),
        TargetCard(std::move(hitResult)),
        ReactiveAbilityResult(std::move(reactive)) {}

  battle_engine::Attack Attack;
  HitPtr TargetCard;
  std::optional<AbilityResultList> ReactiveAbilityResult;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Hits on listed cards: the attacks with a bonus (101-114) and reflected damage (903).
class AttackSimpleResult final : public AbstractAbilityResult {
 public:
  AttackSimpleResult(AbilityType type, std::vector<HitPtr> attackedCards, StatType hitSource)
      : AbstractAbilityResult(type), AttackedCards(std::move(attackedCards)), HitSource(hitSource) {}

  std::vector<HitPtr> AttackedCards;
  StatType HitSource;
  StatType AbsorbedStat = StatType::None;               // 101
  int64_t Hp = 0;                                       // 107, 108: of the acting card
  std::optional<StatMap> BuffedStats;                   // 108
  std::optional<std::vector<CardStatusMask>> Statuses;  // 109, 110
  std::vector<int32_t> KilledCards;                     // 111

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// The attacks with a list of hits under the names their actions read them by; the type table gives
// each its extras.
using AttackAllBonusResult = AttackSimpleResult;       // 102
using AttackBonusBombResult = AttackSimpleResult;      // 106
using AtkvampBonusResult = AttackSimpleResult;         // 107: the attacker's hit points after healing
using AtkvampGrowBonusResult = AttackSimpleResult;     // 108: those and the attacker's grown stats
using AttackBonusBombAllyResult = AttackSimpleResult;  // 111: the allies thrown

// Burn (151): one record per burned card.
class BurnResult final : public AbstractAbilityResult {
 public:
  BurnResult(std::vector<std::shared_ptr<const BurnData>> cards, StatType hitSrc)
      : AbstractAbilityResult(AbilityType::Burn), BurnedCards(std::move(cards)), HitSource(hitSrc) {}

  std::vector<std::shared_ptr<const BurnData>> BurnedCards;
  StatType HitSource;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Corruption (153): one record per corrupted card.
class CorruptionResult final : public AbstractAbilityResult {
 public:
  CorruptionResult(std::vector<std::shared_ptr<const CorruptionData>> cards, StatType hitSrc)
      : AbstractAbilityResult(AbilityType::Corruption), CorruptedCards(std::move(cards)), HitSource(hitSrc) {}

  std::vector<std::shared_ptr<const CorruptionData>> CorruptedCards;
  StatType HitSource;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

class DecayResult final : public AbstractAbilityResult {
 public:
  DecayResult(std::vector<std::shared_ptr<const DecayData>> results, StatType hitSrc)
      : AbstractAbilityResult(AbilityType::Decay), DecayedCards(std::move(results)), HitSource(hitSrc) {}

  std::vector<std::shared_ptr<const DecayData>> DecayedCards;
  StatType HitSource;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

class DevourResult final : public AbstractAbilityResult {
 public:
  DevourResult(std::vector<std::shared_ptr<const DevourData>> results, StatType hitSrc)
      : AbstractAbilityResult(AbilityType::Devour), DevouredCards(std::move(results)), HitSource(hitSrc) {}

  std::vector<std::shared_ptr<const DevourData>> DevouredCards;
  StatType HitSource;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Buffs and debuffs of listed cards and dispels (905).
class BuffSimpleResult final : public AbstractAbilityResult {
 public:
  BuffSimpleResult(AbilityType type, std::vector<BuffPtr> buffedCards)
      : AbstractAbilityResult(type), BuffedCards(std::move(buffedCards)) {}

  std::vector<BuffPtr> BuffedCards;
  std::optional<StatMap> Buffs;  // 304: what the acting card absorbed
  int64_t Hp = 0;                // 304: its hit points after recovering

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};
using DebuffSimpleResult = BuffSimpleResult;

// A guild-point break (371): each broken card's slot, new stats and hit points.
class BreakGuildpointsResult final : public AbstractAbilityResult {
 public:
  explicit BreakGuildpointsResult(std::vector<BuffPtr> targetCards)
      : AbstractAbilityResult(AbilityType::BreakGuildpoints), TargetCards(std::move(targetCards)) {}

  std::vector<BuffPtr> TargetCards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Buffs that the acting card gives itself.
class BuffSelfSilmpleResult final : public AbstractAbilityResult {
 public:
  BuffSelfSilmpleResult(AbilityType type, std::optional<StatMap> buffedStats, int64_t hp)
      : AbstractAbilityResult(type), BuffedStats(std::move(buffedStats)), Hp(hp) {}

  std::optional<StatMap> BuffedStats;
  int64_t Hp;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>&) const override {}
};

// Changes of ability chances (251, 252, 351): card position to chance.
class AbstractAbilityChanceResult final : public AbstractAbilityResult {
 public:
  AbstractAbilityChanceResult(AbilityType type, CardMap<double> cards)
      : AbstractAbilityResult(type), Cards(std::move(cards)) {}

  CardMap<double> Cards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Silences (361, 362) and passives given to other cards (907): card position to status mask.
class StatusMapResult final : public AbstractAbilityResult {
 public:
  StatusMapResult(AbilityType type, CardMap<CardStatusMask> statuses)
      : AbstractAbilityResult(type), Statuses(std::move(statuses)) {}

  CardMap<CardStatusMask> Statuses;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Heals (401, 402): hit points after the heal, and effects attached to healed cards.
class HealAllResult final : public AbstractAbilityResult {
 public:
  HealAllResult(AbilityType type, StatType healSource, CardMap<int64_t> healedCards,
                std::optional<CardMap<EffectList>> effects)
      : AbstractAbilityResult(type),
        HealSource(healSource),
        HealedCards(std::move(healedCards)),
        Effects(std::move(effects)) {}

  StatType HealSource;
  CardMap<int64_t> HealedCards;
  std::optional<CardMap<EffectList>> Effects;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// A list of card positions: stolen-from cards (561) and sacrificed cards (901, 906).
class CardListResult final : public AbstractAbilityResult {
 public:
  CardListResult(AbilityType type, std::vector<int32_t> cards)
      : AbstractAbilityResult(type), Cards(std::move(cards)) {}

  std::vector<int32_t> Cards;
  std::optional<StatMap> BuffedStats;  // 901: of the acting card
  int64_t Hp = 0;                      // 901

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// A passive that the acting card gives itself (904).
class AddPassiveResult final : public AbstractAbilityResult {
 public:
  explicit AddPassiveResult(CardStatusMask statusMask)
      : AbstractAbilityResult(AbilityType::AddPassive), StatusMask(statusMask) {}

  CardStatusMask StatusMask;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>&) const override {}
};

// Curses, blessings and enchantments (908-910): card position to attached effects.
class BaseEffectsResult final : public AbstractAbilityResult {
 public:
  BaseEffectsResult(AbilityType type, std::optional<CardMap<EffectList>> cards)
      : AbstractAbilityResult(type), Cards(std::move(cards)) {}

  std::optional<CardMap<EffectList>> Cards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// One card in a new form: morphs and rises (501, 521, 522) and shapeshifts (531).
class AbstractMorphResult final : public AbstractAbilityResult {
 public:
  AbstractMorphResult(AbilityType type, MorphPtr data, int32_t target = -1)
      : AbstractAbilityResult(type), Data(std::move(data)), Target(target) {}

  MorphPtr Data;
  int32_t Target;  // 531: the card shapeshifted from

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Several cards in new forms: morphs of many (502-504) and changes of race or class (601-605).
class AbstractMorphManyResult final : public AbstractAbilityResult {
 public:
  AbstractMorphManyResult(AbilityType type, std::vector<MorphPtr> morphedCards)
      : AbstractAbilityResult(type), MorphedCards(std::move(morphedCards)) {}

  std::vector<MorphPtr> MorphedCards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// A summon (571): the cards it brings onto the field, each in its new form.
class SummonResult final : public AbstractAbilityResult {
 public:
  explicit SummonResult(std::vector<MorphPtr> summonedCards)
      : AbstractAbilityResult(AbilityType::Summon), SummonedCards(std::move(summonedCards)) {}

  std::vector<MorphPtr> SummonedCards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Summons of dead or copied cards (572, 573).
class SummonSpawnResult final : public AbstractAbilityResult {
 public:
  SummonSpawnResult(AbilityType type, std::vector<SpawnPtr> spawnedCards)
      : AbstractAbilityResult(type), SpawnedCards(std::move(spawnedCards)) {}

  std::vector<SpawnPtr> SpawnedCards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

class ReviveResult final : public AbstractAbilityResult {
 public:
  explicit ReviveResult(std::vector<std::shared_ptr<const ReviveData>> data)
      : AbstractAbilityResult(AbilityType::Revive), RevivedCards(std::move(data)) {}

  std::vector<std::shared_ptr<const ReviveData>> RevivedCards;

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// A card spawned onto the field (-104), or from the queue (-101) with its unit id.
class SpawnResult final : public AbstractAbilityResult {
 public:
  SpawnResult(SpawnPtr data, AbilityType type, int32_t unitId = -1)
      : AbstractAbilityResult(type), Data(std::move(data)), UnitId(unitId) {}

  SpawnPtr Data;
  int32_t UnitId;

  const std::optional<AbilityResultList>& OpeningAbilityResult() const { return Data->OpeningAbilityResult; }

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

// Results without cards: defence (902), running away (-103), a return to the queue (-102).
class PlainResult final : public AbstractAbilityResult {
 public:
  explicit PlainResult(AbilityType type, int32_t unitId = 0) : AbstractAbilityResult(type), UnitId(unitId) {}

  int32_t UnitId;  // -102

  static AbilityResultPtr Read(const Json& dict, const AbilityKind& kind);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>&) const override {}
};

}  // namespace orvik::battle_engine
