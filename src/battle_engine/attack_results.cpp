// Reading and writing of the results that strike cards: physical attacks, attacks with a bonus,
// reflected damage, burns, corruptions, decays and devours.

#include "battle_engine/ability_results.h"
#include "battle_engine/collection_extensions.h"
#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"

namespace orvik::battle_engine {

namespace {

// Plain one-argument function whose address GetEnum can take as its text parser.
StatType ParseStat(std::string_view text) { return StatTypes::Parse(text); }

// "hit_src" through the stat-name parser when it is text.
StatType ReadHitSource(const Json& dict) { return GetEnum(dict, "hit_src", &ParseStat, StatType::None); }

// Tries the keys in the order given, so their order is their priority; null means that no key was
// found and the caller's default stands.
const Json* FirstPresent(const Json& dict, std::initializer_list<std::string_view> keys) {
  for (auto key : keys)
    if (const Json* v = ValueAt(dict, key)) return v;
  return nullptr;
}

// An element that is not a dictionary is refused before any of its fields is read. The hits keep
// the order of the list.
std::vector<HitPtr> ReadHits(const Json::Array& list) {
  std::vector<HitPtr> out;
  out.reserve(list.size());
  for (const Json& e : list)
    out.push_back(std::make_shared<HitResult>(HitResult::FromDict(RequireDictionaryElement(e))));
  return out;
}

}  // namespace

// A missing key leaves a default: no source stat, zero damage, no guild break, zero miss chance.
// The source may come as a stat name.
Attack Attack::FromDict(const Json& dict) {
  Attack a;
  a.Source = GetEnum(dict, "src", &ParseStat, StatType::None);
  a.Damage = GetLong(dict, "dmg", 0);
  a.PureDamage = GetLong(dict, "pmg", 0);
  a.IsGuildBreaker = GetBool(dict, "glbr", false);
  a.MissChance = GetInt(dict, "msc", 0);
  return a;
}

// The source goes out as its number, even if it was read from a name, so a rewritten log can
// differ in text from the one that was read.
Json Attack::ToDict() const {
  Json out = Json::MakeObject();
  out.Set("src", ToUnderlying(Source));
  out.Set("dmg", Damage);
  out.Set("pmg", PureDamage);
  out.Set("glbr", IsGuildBreaker);
  out.Set("msc", MissChance);
  return out;
}

// Several record shapes share this reader, which is why one field can come under different keys. A
// record with none of a field's keys keeps the default that HitResult gives it.
HitResult HitResult::FromDict(const Json& dict) {
  HitResult h;
  if (const Json* v = FirstPresent(dict, {"pos", "target_card"})) h.CardPos = ToInt32(*v);
  // The order matters for corruption records, which carry both keys: with hp 100 and corr_hp 40,
  // Hp becomes 100. With corr_hp alone, Hp becomes 40 as well.
  if (const Json* v = FirstPresent(dict, {"hp", "corr_hp", "hit_hp"})) h.Hp = ToInt64(*v);
  h.GuildPoints = GetInt(dict, "gp", 0);
  if (const Json* v = FirstPresent(dict, {"count", "count_ah"})) h.Count = ToInt32(*v);
  if (const Json* v = FirstPresent(dict, {"type", "hit_type"})) h.Type = ToEnum<HitResultType>(*v);
  h.Stats = AbstractAbilityResult::StatsFromDict(GetDictionary(dict, "stats"));
  h.Effects = AbstractAbilityResult::EffectsFromList(GetList(dict, "efcts"));
  return h;
}

// Fills an object that the caller made instead of returning a new one, so that burn and corruption
// records can add their own keys to it afterwards.
void HitResult::WriteTo(Json& out) const {
  // The first of each key's alternatives is always written, so that no alternative is read back.
  out.Set("pos", CardPos);
  out.Set("hp", Hp);
  out.Set("gp", GuildPoints);
  out.Set("count", Count);
  out.Set("type", ToUnderlying(Type));
  // Left out when unset, so that the log tells an absent map from one that is present.
  if (Stats) out.Set("stats", WriteStats(*Stats));
  if (Effects) out.Set("efcts", WriteEffects(*Effects));
}

// Compares by content, with the cheap number fields first and the two collections last. Only the
// fields of the hit record itself count here; values that a derived record adds are not looked at.
bool HitResult::Equals(const HitResult& other) const {
  return CardPos == other.CardPos && Hp == other.Hp && Count == other.Count &&
         GuildPoints == other.GuildPoints && Type == other.Type &&
         CollectionExtensions::EqualsTo(Stats, other.Stats) &&
         CollectionExtensions::EqualsTo(Effects, other.Effects);
}

// The target and the attack must both be present as dictionaries; only the reaction may be
// missing. The reaction is a list of whole ability results nested in this one.
AbilityResultPtr PhysicalAttackResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  auto target = std::make_shared<HitResult>(HitResult::FromDict(RequireDictionary(dict, "target_card")));
  auto attack = Attack::FromDict(RequireDictionary(dict, "attack"));
  return std::make_shared<PhysicalAttackResult>(attack, std::move(target),
                                                ReadOptionalResultList(&dict, "reaction"));
}

void PhysicalAttackResult::WriteBody(Json& out, const AbilityKind&) const {
  Json target = Json::MakeObject();
  // Without a target the object stays empty but is still written, because Read requires the key.
  // Reading it back gives a hit with default fields, not a null target.
  if (TargetCard) TargetCard->WriteTo(target);
  out.Set("target_card", std::move(target));
  out.Set("attack", Attack.ToDict());
  if (ReactiveAbilityResult) out.Set("reaction", WriteResultList(*ReactiveAbilityResult));
}

// Appends to the list without clearing it or dropping repeats. With target 3 and a reaction that
// affects 1 and 3, it adds 3, 1, 3. A missing target still takes a place, as -1.
void PhysicalAttackResult::AffectedCardsData(std::vector<int32_t>& out) const {
  out.push_back(TargetCard ? TargetCard->CardPos : -1);
  if (ReactiveAbilityResult)
    for (const auto& r : *ReactiveAbilityResult) {
      const auto& cards = r->AffectedCards();
      out.insert(out.end(), cards.begin(), cards.end());
    }
}

// One class serves many ability types: the kind names the key of the hit list, and its flags say
// which extra fields to read. WriteBody tests the same flags, so a new extra has to be added to
// both.
AbilityResultPtr AttackSimpleResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  auto result = std::make_shared<AttackSimpleResult>(kind.type, ReadHits(RequireList(dict, kind.listKey)),
                                                     ReadHitSource(dict));
  if (kind.Has(extra::kAbsorbStat))
    result->AbsorbedStat = GetEnum(dict, "absorb_stat", &ParseStat, StatType::None);
  if (kind.Has(extra::kHp)) result->Hp = GetLong(dict, "hp", 0);
  if (kind.Has(extra::kStats)) result->BuffedStats = StatsFromDict(GetDictionary(dict, "stats"));
  if (kind.Has(extra::kStatuses)) {
    if (auto* list = GetList(dict, "statuses")) {
      // Created before the loop so that an empty list is kept as present and empty, and is written
      // back as an empty list, while a missing key leaves it unset.
      result->Statuses.emplace();
      result->Statuses->reserve(list->size());
      // WriteBody stores masks as numbers, so each element is turned into text before it is
      // parsed.
      for (const Json& e : *list) result->Statuses->push_back(CardStatusMasks::Parse(ToText(e)));
    }
  }
  // Unlike the optional statuses, this list must be there once the flag is set; WriteBody
  // therefore writes it even when it is empty.
  if (kind.Has(extra::kKilled)) result->KilledCards = ReadPositions(RequireList(dict, "killed_cards"));
  return result;
}

// A field whose flag the kind lacks is not written, even if it holds a value.
void AttackSimpleResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(AttackedCards));
  out.Set("hit_src", ToUnderlying(HitSource));
  if (kind.Has(extra::kAbsorbStat)) out.Set("absorb_stat", ToUnderlying(AbsorbedStat));
  if (kind.Has(extra::kHp)) out.Set("hp", Hp);
  if (kind.Has(extra::kStats) && BuffedStats) out.Set("stats", WriteStats(*BuffedStats));
  if (kind.Has(extra::kStatuses) && Statuses) {
    Json::Array list;
    for (CardStatusMask m : *Statuses) list.emplace_back(ToUnderlying(m));
    out.Set("statuses", Json(std::move(list)));
  }
  if (kind.Has(extra::kKilled)) out.Set("killed_cards", WritePositions(KilledCards));
}

// Struck cards come first, then killed ones; a card in both lists appears twice.
void AttackSimpleResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& h : AttackedCards) out.push_back(h->CardPos);
  out.insert(out.end(), KilledCards.begin(), KilledCards.end());
}

namespace {

// Burn and corruption records share the hit record's keys and add their own after-values.
template <typename Data>
std::vector<std::shared_ptr<const Data>> ReadLastingHits(const Json& dict, const AbilityKind& kind,
                                                         const char* hpKey, const char* countKey,
                                                         int64_t Data::* hpAfter,
                                                         int32_t Data::* countAfter) {
  const auto& list = RequireList(dict, kind.listKey);
  std::vector<std::shared_ptr<const Data>> cards;
  cards.reserve(list.size());
  for (const Json& e : list) {
    const Json& record = RequireDictionaryElement(e);
    auto data = std::make_shared<Data>();
    // Assigns only the HitResult part of the new record. The two after-values belong to the
    // derived type and are set next through the member pointers, with 0 hit points and a count of
    // 1 when their keys are missing.
    static_cast<HitResult&>(*data) = HitResult::FromDict(record);
    (*data).*hpAfter = GetLong(record, hpKey, 0);
    (*data).*countAfter = GetInt(record, countKey, 1);
    // The record becomes const on entering the list, so it has to be complete by now.
    cards.push_back(std::move(data));
  }
  return cards;
}

// Counterpart of ReadLastingHits; a result must pass both the same keys and member pointers, or
// its after-values are lost on reading back.
template <typename Data>
void WriteLastingHits(Json& out, const AbilityKind& kind,
                      const std::vector<std::shared_ptr<const Data>>& cards, const char* hpKey,
                      const char* countKey, int64_t Data::* hpAfter, int32_t Data::* countAfter) {
  Json::Array list;
  list.reserve(cards.size());
  for (const auto& c : cards) {
    Json item = Json::MakeObject();
    // Writes the shared keys first, hp among them. A corruption with Hp 100 and 40 left gives hp
    // 100 and corr_hp 40, and the reader finds hp first, so the two stay apart.
    c->WriteTo(item);
    item.Set(hpKey, (*c).*hpAfter);
    item.Set(countKey, (*c).*countAfter);
    list.push_back(std::move(item));
  }
  out.Set(std::string(kind.listKey), Json(std::move(list)));
}

}  // namespace

// The card list is required, though it may be empty. The hit source is read before it, so an error
// there is raised first.
AbilityResultPtr BurnResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  StatType source = ReadHitSource(dict);
  auto cards =
      ReadLastingHits(dict, kind, "burn_hp", "count_ab", &BurnData::HpAfterBurn, &BurnData::CountAfterBurn);
  return std::make_shared<BurnResult>(std::move(cards), source);
}

// An empty set of cards still writes its list, since Read requires one.
void BurnResult::WriteBody(Json& out, const AbilityKind& kind) const {
  WriteLastingHits(out, kind, BurnedCards, "burn_hp", "count_ab", &BurnData::HpAfterBurn,
                   &BurnData::CountAfterBurn);
  out.Set("hit_src", ToUnderlying(HitSource));
}

// Positions follow the order of the records, and repeats are kept.
void BurnResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& c : BurnedCards) out.push_back(c->CardPos);
}

// Works as the burn reader does, but its after-value key, corr_hp, is also a fallback for Hp in
// HitResult::FromDict.
AbilityResultPtr CorruptionResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  StatType source = ReadHitSource(dict);
  auto cards = ReadLastingHits(dict, kind, "corr_hp", "count_ac", &CorruptionData::HpAfterCorruption,
                               &CorruptionData::CountAfterCorruption);
  return std::make_shared<CorruptionResult>(std::move(cards), source);
}

// Must use the same key pair as Read, corr_hp and count_ac.
void CorruptionResult::WriteBody(Json& out, const AbilityKind& kind) const {
  WriteLastingHits(out, kind, CorruptedCards, "corr_hp", "count_ac", &CorruptionData::HpAfterCorruption,
                   &CorruptionData::CountAfterCorruption);
  out.Set("hit_src", ToUnderlying(HitSource));
}

void CorruptionResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& c : CorruptedCards) out.push_back(c->CardPos);
}

// A missing list is accepted here and gives a result without cards, whereas burns and corruptions
// require theirs.
AbilityResultPtr DecayResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  std::vector<std::shared_ptr<const DecayData>> cards;
  if (auto* list = GetList(dict, kind.listKey)) {
    cards.reserve(list->size());
    for (const Json& e : *list) {
      const Json& r = RequireDictionaryElement(e);
      auto d = std::make_shared<DecayData>();
      // A record without a target gets -1, the same mark that a physical attack reports for a
      // missing target.
      d->TargetCardId = GetInt(r, "target_card", -1);
      d->TargetCardHp = GetLong(r, "target_hp", 0);
      d->TargetCardCount = GetInt(r, "target_count", 1);
      d->Stats = StatsFromDict(GetDictionary(r, "stats"));
      // Two stat maps travel in one record: stats fills Stats, and stats_t fills TargetStats.
      // Swapping the keys would still parse but exchange the two.
      d->TargetStats = StatsFromDict(GetDictionary(r, "stats_t"));
      d->TargetEffects = EffectsFromList(GetList(r, "efcts"));
      cards.push_back(std::move(d));
    }
  }
  return std::make_shared<DecayResult>(std::move(cards), GetEnum(dict, "hit_src", StatType::None));
}

// The list is written even when empty, while unset maps and effects are left out of each item.
void DecayResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json::Array list;
  for (const auto& d : DecayedCards) {
    Json item = Json::MakeObject();
    item.Set("target_card", d->TargetCardId);
    item.Set("target_hp", d->TargetCardHp);
    item.Set("target_count", d->TargetCardCount);
    if (d->Stats) item.Set("stats", WriteStats(*d->Stats));
    if (d->TargetStats) item.Set("stats_t", WriteStats(*d->TargetStats));
    if (d->TargetEffects) item.Set("efcts", WriteEffects(*d->TargetEffects));
    list.push_back(std::move(item));
  }
  out.Set(std::string(kind.listKey), Json(std::move(list)));
  out.Set("hit_src", ToUnderlying(HitSource));
}

// Target ids go into the same list that other results fill with positions.
void DecayResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& d : DecayedCards) out.push_back(d->TargetCardId);
}

// Reads like a decay, with an optional list and the same target defaults, but each record also
// carries the state of the source card.
AbilityResultPtr DevourResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  std::vector<std::shared_ptr<const DevourData>> cards;
  if (auto* list = GetList(dict, kind.listKey)) {
    cards.reserve(list->size());
    for (const Json& e : *list) {
      const Json& r = RequireDictionaryElement(e);
      auto d = std::make_shared<DevourData>();
      d->TargetCardId = GetInt(r, "target_card", -1);
      d->TargetCardHp = GetLong(r, "target_hp", 0);
      d->TargetCardCount = GetInt(r, "target_count", 1);
      d->TargetCardEffects = EffectsFromList(GetList(r, "efcts"));
      d->SourceCardHp = GetLong(r, "source_hp", 0);
      // Here the stats key belongs to the source card, and the effects read above belong to the
      // target.
      d->SourceStats = StatsFromDict(GetDictionary(r, "stats"));
      cards.push_back(std::move(d));
    }
  }
  return std::make_shared<DevourResult>(std::move(cards), GetEnum(dict, "hit_src", StatType::None));
}

void DevourResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json::Array list;
  for (const auto& d : DevouredCards) {
    Json item = Json::MakeObject();
    item.Set("target_card", d->TargetCardId);
    item.Set("target_hp", d->TargetCardHp);
    item.Set("target_count", d->TargetCardCount);
    if (d->TargetCardEffects) item.Set("efcts", WriteEffects(*d->TargetCardEffects));
    // Written for each devoured card, even at zero, so the source's hit points can be followed
    // from record to record.
    item.Set("source_hp", d->SourceCardHp);
    if (d->SourceStats) item.Set("stats", WriteStats(*d->SourceStats));
    list.push_back(std::move(item));
  }
  out.Set(std::string(kind.listKey), Json(std::move(list)));
  out.Set("hit_src", ToUnderlying(HitSource));
}

void DevourResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& d : DevouredCards) out.push_back(d->TargetCardId);
}

}  // namespace orvik::battle_engine
