// Reading and writing of the results that change stats, hit points, statuses and effects of cards:
// buffs, debuffs, chances, sacrifices, steals, silences, passives, heals, curses and blessings.

#include "battle_engine/ability_results.h"
#include "battle_engine/number_text.h"
#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"

namespace orvik::battle_engine {

namespace {

// Object keys in JSON are text, so positions used as keys must be parsed back; a key that is not a
// number stops the read.
int32_t PositionFromKey(const std::string& key) {
  int32_t pos = 0;
  if (!ParseInt32(key, pos)) throw FormatError("The input string '" + key + "' was not in a correct format.");
  return pos;
}

// For maps in which a position may occur only once: a second value for it raises an error instead
// of replacing the first.
template <typename V>
void AddStrict(CardMap<V>& map, int32_t pos, V value) {
  if (!map.TryAdd(pos, std::move(value)))
    throw KeyError("An item with the same key has already been added. Key: " + std::to_string(pos));
}

// Expects a list of lists, one inner list per card. An element that is not a list raises an error
// rather than being skipped, which would shift the later lists onto the wrong cards.
std::vector<EffectList> ReadEffectLists(const Json::Array& list) {
  std::vector<EffectList> out;
  out.reserve(list.size());
  for (const Json& e : list) {
    const Json::Array* inner = e.IfArray();
    if (!inner)
      throw InvalidCastError("Unable to cast " + std::string(generic::JsonKindName(e.Kind())) + " to list");
    // The result is dereferenced unchecked, which relies on the test above having ruled out a null
    // list.
    out.push_back(*AbstractAbilityResult::EffectsFromList(inner));
  }
  return out;
}

// Pairs positions with effect lists index by index; a repeated position keeps its last list.
CardMap<EffectList> Pair(const std::vector<int32_t>& cards, std::vector<EffectList>& effects) {
  // Callers must have checked that both lists have the same length, since effects is indexed by
  // the size of cards. The effect lists are moved out and must not be used afterwards.
  CardMap<EffectList> map;
  for (size_t i = 0; i < cards.size(); ++i) map.Set(cards[i], std::move(effects[i]));
  return map;
}

// Splits the map into two lists that Pair can join again by index: effects A at 1 and B at 4
// become cards 1, 4 and efcts A, B. Both lists must be filled in the same pass to stay aligned.
void WritePairs(Json& out, const CardMap<EffectList>& map) {
  Json::Array cards, efcts;
  for (const auto& [pos, effects] : map) {
    cards.emplace_back(pos);
    efcts.push_back(WriteEffects(effects));
  }
  out.Set("cards", Json(std::move(cards)));
  out.Set("efcts", Json(std::move(efcts)));
}

// Reverse of PositionFromKey.
std::string Key(int32_t pos) { return std::to_string(pos); }

StatType ParseStat(std::string_view text) { return StatTypes::Parse(text); }
CardStatusMask ParseStatus(std::string_view text) { return CardStatusMasks::Parse(text); }

}  // namespace

// A record without a position gets -1, so it stays distinct from one at position 0.
BuffResult BuffResult::FromDict(const Json& dict) {
  BuffResult b;
  b.Position = GetInt(dict, "pos", -1);
  b.Hp = GetLong(dict, "hp", 0);
  b.Stats = AbstractAbilityResult::StatsFromDict(GetDictionary(dict, "stats"));
  return b;
}

// Position and hit points are written even at their defaults; stats only when set.
void BuffResult::WriteTo(Json& out) const {
  out.Set("pos", Position);
  out.Set("hp", Hp);
  if (Stats) out.Set("stats", WriteStats(*Stats));
}

namespace {

// Shared by the buff and guild point results. The list is required, and an element that is not a
// dictionary is refused.
std::vector<BuffPtr> ReadRecords(const Json& dict, const AbilityKind& kind) {
  const auto& list = RequireList(dict, kind.listKey);
  std::vector<BuffPtr> cards;
  cards.reserve(list.size());
  for (const Json& e : list)
    cards.push_back(std::make_shared<BuffResult>(BuffResult::FromDict(RequireDictionaryElement(e))));
  return cards;
}

}  // namespace

// The flags of the kind decide whether shared buffs and hit points are read besides the per-card
// records. WriteBody tests the same flags.
AbilityResultPtr BuffSimpleResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  auto result = std::make_shared<BuffSimpleResult>(kind.type, ReadRecords(dict, kind));
  if (kind.Has(extra::kBuffs)) result->Buffs = StatsFromDict(GetDictionary(dict, "buffs"));
  if (kind.Has(extra::kHp)) result->Hp = GetLong(dict, "hp", 0);
  return result;
}

void BuffSimpleResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(BuffedCards));
  // Needs both the flag and a value, so an unset map leaves no key behind.
  if (kind.Has(extra::kBuffs) && Buffs) out.Set("buffs", WriteStats(*Buffs));
  if (kind.Has(extra::kHp)) out.Set("hp", Hp);
}

// One position per record, with repeats and -1 passed on as they are.
void BuffSimpleResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& b : BuffedCards) out.push_back(b->Position);
}

// Uses the same record form as the buffs, but without any extra fields.
AbilityResultPtr BreakGuildpointsResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<BreakGuildpointsResult>(ReadRecords(dict, kind));
}

void BreakGuildpointsResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(TargetCards));
}

void BreakGuildpointsResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& b : TargetCards) out.push_back(b->Position);
}

// Holds one set of stats and hit points for the result as a whole, so there is no card list to
// read.
AbilityResultPtr BuffSelfSilmpleResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<BuffSelfSilmpleResult>(
      kind.type, StatsFromDict(GetDictionary(dict, "buffed_stats")), GetLong(dict, "hp", 0));
}

void BuffSelfSilmpleResult::WriteBody(Json& out, const AbilityKind&) const {
  if (BuffedStats) out.Set("buffed_stats", WriteStats(*BuffedStats));
  out.Set("hp", Hp);
}

AbilityResultPtr AbstractAbilityChanceResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  // The alternatives are tried in this order whatever the kind is, and the first one found is used
  // alone; the maps are not merged. If none is found the read fails.
  const Json* cards = GetDictionary(dict, "cards");
  if (!cards) cards = GetDictionary(dict, "buffed_cards");
  if (!cards) cards = GetDictionary(dict, "debuffed_cards");
  if (!cards) throw NullValueError("Value cannot be null: \"cards\"");
  CardMap<double> map;
  // A null chance counts as 0, and a repeated position is an error.
  for (const auto& [key, value] : cards->AsObject())
    AddStrict(map, PositionFromKey(key), value.IsNull() ? 0.0 : ToDouble(value));
  return std::make_shared<AbstractAbilityChanceResult>(kind.type, std::move(map));
}

// Writes only under the kind's own key, whichever alternative the map was read from.
void AbstractAbilityChanceResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json map = Json::MakeObject();
  for (const auto& [pos, chance] : Cards) map.Set(Key(pos), chance);
  out.Set(std::string(kind.listKey), std::move(map));
}

void AbstractAbilityChanceResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& [pos, chance] : Cards) out.push_back(pos);
}

AbilityResultPtr CardListResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  std::optional<StatMap> stats;
  int64_t hp = 0;
  if (kind.Has(extra::kStats)) stats = StatsFromDict(GetDictionary(dict, "stats"));
  if (kind.Has(extra::kHp)) hp = GetLong(dict, "hp", 0);
  // The extras are read before the list, so an error in stats or hp is raised ahead of one in the
  // positions. They are kept in locals until the result exists.
  auto result = std::make_shared<CardListResult>(kind.type, ReadPositions(RequireList(dict, kind.listKey)));
  result->BuffedStats = std::move(stats);
  result->Hp = hp;
  return result;
}

void CardListResult::WriteBody(Json& out, const AbilityKind& kind) const {
  if (kind.Has(extra::kStats) && BuffedStats) out.Set("stats", WriteStats(*BuffedStats));
  if (kind.Has(extra::kHp)) out.Set("hp", Hp);
  out.Set(std::string(kind.listKey), WritePositions(Cards));
}

// The stored positions are the affected cards, so they are copied whole.
void CardListResult::AffectedCardsData(std::vector<int32_t>& out) const {
  out.insert(out.end(), Cards.begin(), Cards.end());
}

AbilityResultPtr StatusMapResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  CardMap<CardStatusMask> map;
  for (const auto& [key, value] : RequireDictionary(dict, kind.listKey).AsObject()) {
    CardStatusMask mask;
    // Kinds with this flag accept text only and raise an error for a number. Other kinds take the
    // value through ToText first.
    if (kind.Has(extra::kTextValues)) {
      const std::string* text = value.IfString();
      if (!text)
        throw InvalidCastError("Unable to cast " + std::string(generic::JsonKindName(value.Kind())) +
                               " to text");
      mask = CardStatusMasks::Parse(*text);
    } else {
      mask = CardStatusMasks::Parse(ToText(value));
    }
    AddStrict(map, PositionFromKey(key), mask);
  }
  return std::make_shared<StatusMapResult>(kind.type, std::move(map));
}

void StatusMapResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json map = Json::MakeObject();
  // The mask is written as its number in text form, because a kind that accepts only text must be
  // able to read its own output.
  for (const auto& [pos, mask] : Statuses) map.Set(Key(pos), std::to_string(ToUnderlying(mask)));
  out.Set(std::string(kind.listKey), std::move(map));
}

void StatusMapResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& [pos, mask] : Statuses) out.push_back(pos);
}

AbilityResultPtr HealAllResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  StatType source = GetEnum(dict, "heal_src", &ParseStat, StatType::None);
  CardMap<int64_t> healed;
  // Set is used here instead of AddStrict, so a repeated position keeps its last value instead of
  // raising an error. A null amount counts as 0.
  for (const auto& [key, value] : RequireDictionary(dict, kind.listKey).AsObject())
    healed.Set(PositionFromKey(key), value.IsNull() ? 0 : ToInt64(value));
  std::vector<int32_t> cards;
  if (auto* list = GetList(dict, "cards")) cards = ReadPositions(*list);
  std::vector<EffectList> effects;
  if (auto* list = GetList(dict, "efcts")) effects = ReadEffectLists(*list);
  std::optional<CardMap<EffectList>> paired;
  // Effects are optional for a heal: lists that are missing, empty or of different lengths leave
  // them unset without an error.
  if (cards.size() == effects.size() && !cards.empty()) paired = Pair(cards, effects);
  return std::make_shared<HealAllResult>(kind.type, source, std::move(healed), std::move(paired));
}

void HealAllResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set("heal_src", ToUnderlying(HealSource));
  Json map = Json::MakeObject();
  for (const auto& [pos, hp] : HealedCards) map.Set(Key(pos), hp);
  out.Set(std::string(kind.listKey), std::move(map));
  // An empty map is treated like an unset one, which matches Read, where empty lists are not
  // paired.
  if (Effects && !Effects->empty()) WritePairs(out, *Effects);
}

// Takes positions from the healed map only; a card that appears only among the effects is not
// reported.
void HealAllResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& [pos, hp] : HealedCards) out.push_back(pos);
}

// Holds a single status and no card positions; a missing key gives None.
AbilityResultPtr AddPassiveResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<AddPassiveResult>(GetEnum(dict, "status", &ParseStatus, CardStatusMask::None));
}

void AddPassiveResult::WriteBody(Json& out, const AbilityKind&) const {
  out.Set("status", ToUnderlying(StatusMask));
}

// Both lists must be present, unlike in a heal, but different lengths are still accepted and leave
// Cards unset.
AbilityResultPtr BaseEffectsResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  auto cards = ReadPositions(RequireList(dict, kind.listKey));
  auto effects = ReadEffectLists(RequireList(dict, "efcts"));
  std::optional<CardMap<EffectList>> paired;
  // Two empty lists have equal lengths and give an empty map, which is not the same as an unset
  // one.
  if (cards.size() == effects.size()) paired = Pair(cards, effects);
  return std::make_shared<BaseEffectsResult>(kind.type, std::move(paired));
}

void BaseEffectsResult::WriteBody(Json& out, const AbilityKind&) const {
  if (Cards) {
    WritePairs(out, *Cards);
  } else {
    // Lists of different lengths are how the log says that no cards were paired.
    Json::Array cards;
    // One card against no effect lists makes the lengths 1 and 0, so the pairing test in Read
    // fails and Cards stays unset. Two empty lists would instead come back as an empty map.
    cards.emplace_back(-1);
    out.Set("cards", Json(std::move(cards)));
    out.Set("efcts", Json::MakeArray());
  }
}

// Unset Cards add nothing, so the -1 that WriteBody puts in the log is not reported as a card.
void BaseEffectsResult::AffectedCardsData(std::vector<int32_t>& out) const {
  if (Cards)
    for (const auto& [pos, effects] : *Cards) out.push_back(pos);
}

}  // namespace orvik::battle_engine
