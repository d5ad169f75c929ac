/*
 * Converts ability results between JSON and typed objects. A table gives each ability type its
 * shape, reader, main list key and extra-key flags. AbilityResultFromDict finds the row by
 * "content_type", calls its reader and then sets the fields common to all results; ToDict uses the
 * same row for writing. As results can contain lists of results, reading may recurse, and a
 * counter per thread limits the depth. The other helpers convert the lists and maps that result
 * classes are built from.
 */
#include "battle_engine/ability_result.h"

#include <algorithm>

#include "battle_engine/ability_results.h"
#include "battle_engine/effect_results.h"
#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"

namespace orvik::battle_engine {

namespace {

using T = AbilityType;
using S = Shape;
using namespace extra;

// Fits the table's reader signature. An effect is built from the dictionary alone, so the row is
// not used.
AbilityResultPtr ReadEffect(const Json& dict, const AbilityKind&) {
  return AbstractEffectResult::EffectFromDict(dict);
}

// Saves repeating the enum prefixes and the reader's name: ROW(Burn, DamageOverTime, BurnResult,
// "burned", 0) gives T::Burn, S::DamageOverTime, &BurnResult::Read, "burned" and 0. The Effect row
// is written out in full because its reader is a free function and not a static Read.
#define ROW(type, shape, cls, key, extras) \
  AbilityKind { T::type, S::shape, &cls::Read, key, extras }

// Every readable ability type: its shape, the key of its main list and the extra keys it adds.
const AbilityKind kKinds[] = {
    ROW(PhysicalAttack, PhysicalAttack, PhysicalAttackResult, "", 0),
    ROW(AtkAbsorbBonus, AttackSimple, AttackSimpleResult, "attacked_cards", kAbsorbStat),
    ROW(AtkAllBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkRaceBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkforkBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkBonusBomb, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkvampBonus, AttackSimple, AttackSimpleResult, "attacked_cards", kHp),
    ROW(AtkvampGrowBonus, AttackSimple, AttackSimpleResult, "attacked_cards", kHp | kStats),
    ROW(AtksilenceBonus, AttackSimple, AttackSimpleResult, "attacked_cards", kStatuses),
    ROW(AtkrageBonus, AttackSimple, AttackSimpleResult, "attacked_cards", kStatuses),
    ROW(AtkBonusBombAlly, AttackSimple, AttackSimpleResult, "attacked_cards", kKilled),
    ROW(AtkDispelBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkFixedDamage, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AtkeffectBonus, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(Burn, DamageOverTime, BurnResult, "burned", 0),
    ROW(Devour, Devour, DevourResult, "targets", 0),
    ROW(Corruption, DamageOverTime, CorruptionResult, "corrupted", 0),
    ROW(Decay, Decay, DecayResult, "targets", 0),
    ROW(BuffAllStats, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffRaceHunter, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffRaceHunterMult, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffRaceStats, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffClassHunter, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffClassStats, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffStats, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffSelfStats, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffAddStatSelf, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffRaceAlly, BuffSelf, BuffSelfSilmpleResult, "", 0),
    ROW(BuffStatsRelatively, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffTeamVersusRace, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffTeamRace, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffTeamClass, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(BuffAbilityChance, Chance, AbstractAbilityChanceResult, "cards", 0),
    ROW(BuffSelfAbilityChance, Chance, AbstractAbilityChanceResult, "cards", 0),
    // Debuffs read their cards from "buffed_cards", as the server writes them.
    ROW(DebuffEnemy, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(DebuffAllEnemy, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(DebuffRaceEnemy, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(DebuffEnemyAbsorb, BuffList, BuffSimpleResult, "buffed_cards", kBuffs | kHp),
    ROW(DebuffEnemyRelatively, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(DebuffAbilityChance, Chance, AbstractAbilityChanceResult, "cards", 0),
    ROW(DebuffSilence, StatusMap, StatusMapResult, "statuses", kTextValues),
    ROW(GlobalSilence, StatusMap, StatusMapResult, "statuses", kTextValues),
    ROW(BreakGuildpoints, BuffList, BreakGuildpointsResult, "target_cards", 0),
    ROW(HealAll, Heal, HealAllResult, "healed_cards", 0),
    ROW(RecoveryRace, Heal, HealAllResult, "healed_cards", 0),
    ROW(Morph, MorphOne, AbstractMorphResult, "data", 0),
    ROW(MorphEnemy, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(MorphAlly, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(MorphCustom, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(Rise, MorphOne, AbstractMorphResult, "data", 0),
    ROW(RiseSelf, MorphOne, AbstractMorphResult, "data", 0),
    ROW(Shapeshift, MorphOne, AbstractMorphResult, "data", kTarget),
    ROW(Revive, Revive, ReviveResult, "revived_cards", 0),
    ROW(StealAbility, CardList, CardListResult, "targets", 0),
    ROW(Summon, MorphList, SummonResult, "summoned_cards", 0),
    ROW(SummonDead, SpawnList, SummonSpawnResult, "spawned_cards", 0),
    ROW(SummonCopy, SpawnList, SummonSpawnResult, "spawned_cards", 0),
    ROW(ChangeRace, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(ChangeClass, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(AddRace, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(AddClass, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(AddClassToRace, MorphList, AbstractMorphManyResult, "morphed_cards", 0),
    ROW(Sacrifice, CardList, CardListResult, "killed_cards", kStats | kHp),
    ROW(Defence, Plain, PlainResult, "", 0),
    ROW(ReflectDamage, AttackSimple, AttackSimpleResult, "attacked_cards", 0),
    ROW(AddPassive, AddPassive, AddPassiveResult, "", 0),
    ROW(Dispel, BuffList, BuffSimpleResult, "buffed_cards", 0),
    ROW(SacrificeAllyStatus, CardList, CardListResult, "killed_cards", 0),
    ROW(AddOtherPassive, StatusMap, StatusMapResult, "statuses", kStrictKeys),
    ROW(Curse, EffectsMap, BaseEffectsResult, "cards", 0),
    ROW(Bless, EffectsMap, BaseEffectsResult, "cards", 0),
    ROW(Enchant, EffectsMap, BaseEffectsResult, "cards", 0),
    ROW(SpawnFromQueue, Spawn, SpawnResult, "", kUnitId),
    ROW(ReturnToQueue, Plain, PlainResult, "", kUnitId | kNoCheck),
    ROW(RunAway, Plain, PlainResult, "", 0),
    ROW(Spawn, Spawn, SpawnResult, "", 0),
    AbilityKind{T::Effect, S::EffectResult, &ReadEffect, "", 0},
};

#undef ROW

// Results nest (reactions, openings, revivals); a log never nests them this deep.
constexpr int kMaxNesting = 32;
// Kept per thread, so logs read in parallel don't add to each other's depth.
thread_local int tNesting = 0;

// Counts one level for as long as it lives, so the count also comes down when a reader throws.
struct NestingGuard {
  NestingGuard() {
    // A destructor does not run for an object whose constructor threw, so the count is put back by
    // hand. With 32 levels open, the next guard raises it to 33, returns it to 32 and throws; the
    // 32 open guards then bring it to 0. Without this step each refusal would cost the thread one
    // level for good.
    if (++tNesting > kMaxNesting) {
      --tNesting;
      throw NestingError("Ability results are nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
  }
  ~NestingGuard() { --tNesting; }
  // A copy would count down a second time for a single count up.
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const AbilityKind> AbilityKinds() { return kKinds; }

// Returns null for a type without a row; the reader turns that into a KeyError and the writer into
// a NotImplementedError.
const AbilityKind* FindAbilityKind(AbilityType type) {
  // The table is small and sorted by nothing useful; a static index keeps lookups constant.
  static const auto index = [] {
    // Built once, on the first lookup, with the language guarding against two threads building it
    // together. It holds pointers into the table, which never moves.
    generic::OrderedMap<AbilityType, const AbilityKind*> map;
    for (const auto& kind : kKinds) map.Set(kind.type, &kind);
    return map;
  }();
  auto* found = index.Find(type);
  return found ? *found : nullptr;
}

const std::vector<int32_t>& AbstractAbilityResult::AffectedCards() const {
  // The list is gathered on the first call and reused while it is set.
  if (!_affectedCards) {
    std::vector<int32_t> data;
    AffectedCardsData(data);
    std::vector<int32_t> distinct;
    distinct.reserve(data.size());
    // Keeps the order of first appearance: 3, 1, 3, 2 becomes 3, 1, 2. The linear search suits
    // short lists of cards.
    for (int32_t pos : data)
      if (std::find(distinct.begin(), distinct.end(), pos) == distinct.end()) distinct.push_back(pos);
    _affectedCards = std::move(distinct);
  }
  return *_affectedCards;
}

AbilityResultPtr AbstractAbilityResult::AbilityResultFromDict(const Json& dict) {
  // Must come before the reader is called, since nested results are read inside that call and have
  // to count as deeper levels.
  NestingGuard guard;
  AbilityType type =
      GetEnum(dict, "content_type", [](std::string_view t) { return AbilityTypes::Parse(t); }, AbilityType{});
  int32_t source = GetInt(dict, "_s", 0);
  int32_t trigger = GetInt(dict, "_t", 0);
  int32_t id = GetInt(dict, "_i", 0);
  const AbilityKind* kind = FindAbilityKind(type);
  if (!kind) throw KeyError("The given key '" + NameOrNumber(type) + "' was not present in the dictionary.");
  AbilityResultPtr result = kind->read(dict, *kind);
  // The reader fills only its own part, and the common fields are set here for every type. The
  // casts accept numbers without a name, so an unfamiliar trigger or source is kept and written
  // back as the same number.
  result->SetTrigger(static_cast<AbilityTrigger>(trigger));
  result->SetSource(static_cast<AbilitySource>(source));
  result->SetAbilityId(id);
  return result;
}

Json AbstractAbilityResult::ToDict(const AbstractAbilityResult& result) {
  const AbilityKind* kind = FindAbilityKind(result.GetAbilityType());
  if (!kind) throw NotImplementedError("No writer for ability type " + NameOrNumber(result.GetAbilityType()));
  Json out = Json::MakeObject();
  out.AsObject().Reserve(8);
  out.Set("content_type", ToUnderlying(result.GetAbilityType()));
  // Fields at their default are left out to keep the output short. The reader takes 0 for a
  // missing key, so a round trip relies on Unknown and None being 0.
  if (result.Source() != AbilitySource::Unknown) out.Set("_s", ToUnderlying(result.Source()));
  if (result.Trigger() != AbilityTrigger::None) out.Set("_t", ToUnderlying(result.Trigger()));
  if (result.AbilityId() != 0) out.Set("_i", result.AbilityId());
  // The body writer gets the same row as the reader, so both work from one main key and one set of
  // flags.
  result.WriteBody(out, *kind);
  return out;
}

std::optional<StatMap> AbstractAbilityResult::StatsFromDict(const Json* dict) {
  // A missing dictionary gives no map at all, while an empty one gives an empty map; callers can
  // tell the two apart.
  if (!dict) return std::nullopt;
  StatMap stats;
  for (const auto& [key, value] : dict->AsObject()) {
    StatType stat = StatTypes::Parse(key);
    // A null value counts as 0. Differently written keys can parse to the same stat, and such a
    // duplicate is an error, so neither value silently wins.
    if (!stats.TryAdd(stat, value.IsNull() ? 0 : ToInt64(value)))
      throw KeyError("An item with the same key has already been added. Key: " + key);
  }
  return stats;
}

std::optional<EffectList> AbstractAbilityResult::EffectsFromList(const Json::Array* list) {
  if (!list) return std::nullopt;
  EffectList effects;
  effects.reserve(list->size());
  // A null entry becomes None and is not dropped, so the other effects keep their positions.
  for (const Json& e : *list) effects.push_back(e.IsNull() ? Effect::None : ToEnum<Effect>(e));
  return effects;
}

void CheckType(const Json& dict, const AbilityKind& kind) {
  // Rows with kNoCheck, such as ReturnToQueue, are read without the type check.
  if (!kind.Has(kNoCheck)) BeginDeserialization(dict, kind.type);
}

// Each element goes through AbilityResultFromDict and so opens a nesting level, which closes
// before the next one: a hundred results side by side use one level, not a hundred. An element
// that fails ends the whole read with its exception.
AbilityResultList ReadResultList(const Json::Array& list) {
  AbilityResultList out;
  out.reserve(list.size());
  for (const Json& element : list)
    out.push_back(AbstractAbilityResult::AbilityResultFromDict(RequireDictionaryElement(element)));
  return out;
}

std::optional<AbilityResultList> ReadOptionalResultList(const Json* dict, std::string_view key) {
  // Both a null dictionary and a missing list give no value, whereas an empty list gives an empty
  // result list.
  const Json::Array* list = dict ? GetList(*dict, key) : nullptr;
  if (!list) return std::nullopt;
  return ReadResultList(*list);
}

// The entries are dereferenced without a check, so the list must hold no null results.
Json WriteResultList(const AbilityResultList& list) {
  Json::Array out;
  out.reserve(list.size());
  for (const auto& r : list) out.push_back(AbstractAbilityResult::ToDict(*r));
  return Json(std::move(out));
}

// Gives the key under which a stat is written. A value without a name of its own is split into its
// parts, whose names are joined by spaces, so parts named "a" and "b" give "a b"; if there are no
// parts either, the number is used. Each part must have a name, as it is dereferenced unchecked.
std::string StatKeyText(StatType stat) {
  if (auto name = NameOf(stat)) return std::string(*name);
  std::string out;
  for (StatType s : Stats::Enumerate(stat)) {
    if (!out.empty()) out += ' ';
    out += *NameOf(s);
  }
  return out.empty() ? std::to_string(ToUnderlying(stat)) : out;
}

// Writes the stats in the map's order, with keys that StatsFromDict parses again when the result
// is read.
Json WriteStats(const StatMap& stats) {
  Json out = Json::MakeObject();
  out.AsObject().Reserve(stats.size());
  for (const auto& [stat, value] : stats) out.Set(StatKeyText(stat), value);
  return out;
}

Json WriteEffects(const EffectList& effects) {
  Json::Array out;
  out.reserve(effects.size());
  // Effects go out as numbers, so an entry read from null comes back as the number of None and not
  // as null.
  for (Effect e : effects) out.emplace_back(ToUnderlying(e));
  return Json(std::move(out));
}

}  // namespace orvik::battle_engine
