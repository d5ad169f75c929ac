// Reading and writing of the results that put cards into new forms or onto the field: morphs,
// rises, shapeshifts, changes of race or class, summons, revivals, spawns and the queue events.

#include "battle_engine/ability_results.h"
#include "battle_engine/parsers.h"

namespace orvik::battle_engine {

namespace {

// Gives the one opening buff when the list holds exactly that and nothing else; no list, an empty
// list or two results all give null. The pointer is borrowed from the list, so it must not outlive
// the morph or revive data that holds it.
const BuffSelfSilmpleResult* SimpleOpeningOf(const std::optional<AbilityResultList>& openings) {
  if (!openings || openings->size() != 1) return nullptr;
  const auto& only = openings->front();
  if (only->GetAbilityType() != AbilityType::BuffSelfStats) return nullptr;
  return dynamic_cast<const BuffSelfSilmpleResult*>(only.get());
}

// Turns each list element into a shared, read-only record, keeping the order of the list. A null
// element raises NullValueError and any other non-object InvalidCastError, so one bad element
// fails the whole read.
template <typename Record, typename Reader>
std::vector<std::shared_ptr<const Record>> ReadRecords(const Json::Array& list, Reader reader) {
  std::vector<std::shared_ptr<const Record>> out;
  out.reserve(list.size());
  for (const Json& e : list) out.push_back(std::make_shared<Record>(reader(RequireDictionaryElement(e))));
  return out;
}

// Only "config" is required. A missing position becomes -1, which keeps it apart from the
// valid-looking position 0.
ReviveData ReadRevive(const Json& dict) {
  ReviveData d;
  d.Position = GetInt(dict, "pos", -1);
  d.Config = CardConfig::FromDict(RequireDictionary(dict, "config"));
  d.Openings = ReadOptionalResultList(&dict, "result");
  return d;
}

void WriteRevive(Json& out, const ReviveData& d) {
  out.Set("pos", d.Position);
  out.Set("config", d.Config.ToDict());
  // Absent openings write no key at all, while a present but empty list is still written.
  if (d.Openings) out.Set("result", WriteResultList(*d.Openings));
}

// Gives GetEnum a plain function for text masks; numeric masks bypass it and are cast directly.
CardStatusMask ParseStatus(std::string_view text) { return CardStatusMasks::Parse(text); }

}  // namespace

const BuffSelfSilmpleResult* MorphData::SimpleOpening() const {
  return SimpleOpeningOf(OpeningAbilityResult);
}
const BuffSelfSilmpleResult* ReviveData::SimpleOpening() const { return SimpleOpeningOf(Openings); }

MorphData MorphData::FromDict(const Json& dict) {
  MorphData d;
  d.NewConfig = CardConfig::FromDict(RequireDictionary(dict, "config"));
  d.Hp = GetLong(dict, "hp", 0);
  // Falls back to the value just read, so "hp" has to be read first: a record with hp 120 and no
  // "hpam" gets 120 for both.
  d.HpAfterMorph = GetLong(dict, "hpam", d.Hp);
  d.Position = GetInt(dict, "pos", -1);
  // Accepts the mask as text or as a number; WriteTo writes the number.
  d.MaskAfterMorph = GetEnum(dict, "maskam", &ParseStatus, CardStatusMask::None);
  d.OpeningAbilityResult = ReadOptionalResultList(&dict, "opening");
  return d;
}

void MorphData::WriteTo(Json& out) const {
  out.Set("pos", Position);
  out.Set("config", NewConfig.ToDict());
  out.Set("hp", Hp);
  out.Set("hpam", HpAfterMorph);
  // An empty mask is left out because FromDict supplies None for the missing key.
  if (MaskAfterMorph != CardStatusMask::None) out.Set("maskam", ToUnderlying(MaskAfterMorph));
  if (OpeningAbilityResult) out.Set("opening", WriteResultList(*OpeningAbilityResult));
}

SpawnData SpawnData::FromDict(const Json& dict) {
  SpawnData d;
  d.Rarity = GetInt(dict, "rarity", 0);
  d.Stars = GetInt(dict, "stars", 0);
  d.GuildPoints = GetInt(dict, "gp", 0);
  d.ValorRank = GetInt(dict, "valor_rank", 0);
  d.CapRank = GetInt(dict, "cap", 0);
  d.Count = GetInt(dict, "count", 1);
  // Assigns only the base part of `d`, so the spawn fields read above survive. Both parts come
  // from the same flat dictionary, and a missing "config" therefore fails a spawn just as it fails
  // a morph.
  static_cast<MorphData&>(d) = MorphData::FromDict(dict);
  return d;
}

void SpawnData::WriteTo(Json& out) const {
  // The base writes its keys into the same object, matching the flat layout that FromDict reads.
  MorphData::WriteTo(out);
  out.Set("rarity", Rarity);
  out.Set("stars", Stars);
  out.Set("gp", GuildPoints);
  out.Set("valor_rank", ValorRank);
  out.Set("count", Count);
  out.Set("cap", CapRank);
}

AbilityResultPtr AbstractMorphResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  // This kind keeps a single dictionary under its list key, not an array, so RequireDictionary is
  // used where the other readers call RequireList.
  auto data = std::make_shared<MorphData>(MorphData::FromDict(RequireDictionary(dict, kind.listKey)));
  // The target is read only for kinds flagged to have one. WriteBody tests the same flag, so the
  // two must stay in step.
  int32_t target = kind.Has(extra::kTarget) ? GetInt(dict, "target", -1) : -1;
  return std::make_shared<AbstractMorphResult>(kind.type, std::move(data), target);
}

void AbstractMorphResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json data = Json::MakeObject();
  data.AsObject().Reserve(12);
  Data->WriteTo(data);
  out.Set(std::string(kind.listKey), std::move(data));
  if (kind.Has(extra::kTarget)) out.Set("target", Target);
}

void AbstractMorphResult::AffectedCardsData(std::vector<int32_t>& out) const {
  out.push_back(Data->Position);
  // A shapeshift touches two cards: position 3 with target 7 adds 3 and then 7. Other kinds report
  // only the position, even when they carry a target.
  if (GetAbilityType() == AbilityType::Shapeshift) out.push_back(Target);
}

// An empty list is valid and gives a result without cards; a missing one raises NullValueError
// naming the key.
AbilityResultPtr AbstractMorphManyResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<AbstractMorphManyResult>(
      kind.type, ReadRecords<MorphData>(RequireList(dict, kind.listKey), &MorphData::FromDict));
}

void AbstractMorphManyResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(MorphedCards));
}

void AbstractMorphManyResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& m : MorphedCards) out.push_back(m->Position);
}

// Unlike AbstractMorphManyResult::Read, this passes no type to the constructor, which takes just
// the records.
AbilityResultPtr SummonResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<SummonResult>(
      ReadRecords<MorphData>(RequireList(dict, kind.listKey), &MorphData::FromDict));
}

void SummonResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(SummonedCards));
}

void SummonResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& m : SummonedCards) out.push_back(m->Position);
}

AbilityResultPtr SummonSpawnResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  // SpawnData::FromDict also fills the morph part, so each element needs its own "config".
  return std::make_shared<SummonSpawnResult>(
      kind.type, ReadRecords<SpawnData>(RequireList(dict, kind.listKey), &SpawnData::FromDict));
}

void SummonSpawnResult::WriteBody(Json& out, const AbilityKind& kind) const {
  out.Set(std::string(kind.listKey), WriteRecords(SpawnedCards));
}

void SummonSpawnResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& s : SpawnedCards) out.push_back(s->Position);
}

AbilityResultPtr ReviveResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  return std::make_shared<ReviveResult>(
      ReadRecords<ReviveData>(RequireList(dict, kind.listKey), &ReadRevive));
}

void ReviveResult::WriteBody(Json& out, const AbilityKind& kind) const {
  Json::Array list;
  list.reserve(RevivedCards.size());
  // WriteRecords calls a WriteTo on each record; revive data goes through WriteRevive instead, so
  // the loop is spelled out here.
  for (const auto& d : RevivedCards) {
    Json item = Json::MakeObject();
    WriteRevive(item, *d);
    list.push_back(std::move(item));
  }
  out.Set(std::string(kind.listKey), Json(std::move(list)));
}

void ReviveResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& d : RevivedCards) {
    out.push_back(d->Position);
    // Cards touched by the opening results count as affected too. A card revived at 4 whose
    // opening touches 4 and 6 adds 4, 4, 6; repeats are not removed here.
    if (d->Openings)
      for (const auto& r : *d->Openings) {
        const auto& cards = r->AffectedCards();
        out.insert(out.end(), cards.begin(), cards.end());
      }
  }
}

AbilityResultPtr SpawnResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  // The spawn fields lie directly in the result's dictionary, with no nested object under a list
  // key.
  auto data = std::make_shared<SpawnData>(SpawnData::FromDict(dict));
  // A missing unit id is -1 here but 0 in PlainResult::Read.
  int32_t unitId = kind.Has(extra::kUnitId) ? GetInt(dict, "unit_id", -1) : -1;
  return std::make_shared<SpawnResult>(std::move(data), kind.type, unitId);
}

void SpawnResult::WriteBody(Json& out, const AbilityKind& kind) const {
  // Writes straight into the result's own object, so new SpawnData keys must not clash with
  // "unit_id" or other keys of the result.
  Data->WriteTo(out);
  if (kind.Has(extra::kUnitId)) out.Set("unit_id", UnitId);
}

void SpawnResult::AffectedCardsData(std::vector<int32_t>& out) const { out.push_back(Data->Position); }

AbilityResultPtr PlainResult::Read(const Json& dict, const AbilityKind& kind) {
  CheckType(dict, kind);
  int32_t unitId = kind.Has(extra::kUnitId) ? GetInt(dict, "unit_id", 0) : 0;
  return std::make_shared<PlainResult>(kind.type, unitId);
}

void PlainResult::WriteBody(Json& out, const AbilityKind& kind) const {
  // Kinds without the unit flag add nothing to the body.
  if (kind.Has(extra::kUnitId)) out.Set("unit_id", UnitId);
}

}  // namespace orvik::battle_engine
