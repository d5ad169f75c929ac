/*
 * Converts the rounds of a battle log and their snapshots from JSON dictionaries to objects and
 * back. RoundResult::FromDict picks a reader for each content by its content type; the reader
 * collects its own fields, builds the object and ends with AbstractRoundContent::FromDict, which
 * checks the type and reads the index. The RoundResult constructor then replaces that index with
 * the position in the round. Writers start from BeginDict and add their own keys, so a key changed
 * in a reader must change in its writer too. Snapshots have their own reader and writer and are
 * not part of a written round.
 */
#include "battle_engine/round_result.h"

namespace orvik::battle_engine {

namespace {

// Shared by bonus contents and snapshots. An element that is not a list raises an error, while a
// list that is too short still takes its place as an empty BonusData.
std::vector<BonusData> ReadDatas(const Json& dict) {
  std::vector<BonusData> out;
  if (auto* list = GetList(dict, "datas")) {
    out.reserve(list->size());
    for (const Json& e : *list) {
      const Json::Array* data = e.IfArray();
      if (!data)
        throw InvalidCastError("Unable to cast " + std::string(generic::JsonKindName(e.Kind())) + " to list");
      out.push_back(BonusData::Deserialize(*data));
    }
  }
  return out;
}

Json WriteDatas(const std::vector<BonusData>& datas) {
  Json::Array out;
  out.reserve(datas.size());
  for (const auto& d : datas) out.push_back(d.Serialize());
  return Json(std::move(out));
}

// A null element counts as 0; anything else goes through ToInt32.
int32_t ElementInt(const Json& e) { return e.IsNull() ? 0 : ToInt32(e); }

}  // namespace

// For example [7, null, 1, 3] gives id 7, no deck, the state with value 1 and progress 3. Elements
// after the fourth are ignored.
BonusData BonusData::Deserialize(const Json::Array& list) {
  if (list.size() < 4) return BonusData();
  std::optional<int32_t> deck;
  // ElementInt would turn null into 0 here, and a bonus without a deck could no longer be told
  // from one of deck 0.
  if (!list[1].IsNull()) deck = ToInt32(list[1]);
  return BonusData(ElementInt(list[0]), deck, static_cast<BonusState>(ElementInt(list[2])),
                   ElementInt(list[3]));
}

// Always writes four elements, with null for a missing deck, because Deserialize goes by position
// and discards shorter lists.
Json BonusData::Serialize() const {
  Json::Array out;
  out.emplace_back(Id);
  out.push_back(Deck ? Json(*Deck) : Json());
  out.emplace_back(ToUnderlying(State));
  out.emplace_back(Progress);
  return Json(std::move(out));
}

BonusDelta BonusDelta::Deserialize(const Json& dict) {
  BonusDelta d;
  d.Position = GetInt(dict, "pos", -1);
  d.Status = GetEnum(dict, "status", CardStatusMask::None);
  d.Stats = AbstractAbilityResult::StatsFromDict(GetDictionary(dict, "stats"));
  d.Hp = GetLong(dict, "hp", 0);
  return d;
}

Json BonusDelta::Serialize() const {
  Json out = Json::MakeObject();
  out.Set("pos", Position);
  out.Set("status", ToUnderlying(Status));
  // Unset stats leave the key out, whereas a map that is set but empty is still written.
  if (Stats) out.Set("stats", WriteStats(*Stats));
  out.Set("hp", Hp);
  return out;
}

// The expected type comes from the virtual Type(), so one function serves every content class. An
// index missing from the log becomes -1.
void AbstractRoundContent::FromDict(AbstractRoundContent& content, const Json& dict) {
  BeginDeserialization(dict, content.Type());
  content._index = GetInt(dict, "ind", -1);
}

Json AbstractRoundContent::BeginDict() const {
  Json out = Json::MakeObject();
  // Room for the two keys set here and the two that each content writer adds.
  out.AsObject().Reserve(4);
  out.Set("content_type", ToUnderlying(Type()));
  out.Set("ind", _index);
  return out;
}

std::shared_ptr<AttackResult> AttackResult::FromDict(const Json& dict) {
  int32_t source = GetInt(dict, "src_card", 0);
  AbilityResultList results;
  // Without a list of abilities the turn is kept with no results.
  if (auto* list = GetList(dict, "abilities")) results = ReadResultList(*list);
  auto content = std::make_shared<AttackResult>(source, std::move(results));
  AbstractRoundContent::FromDict(*content, dict);
  return content;
}

Json AttackResult::ToDict() const {
  Json out = BeginDict();
  out.Set("src_card", SourceCardID);
  out.Set("abilities", WriteResultList(AbilityResults));
  return out;
}

// `packer` receives the whole list once, and what it returns becomes the list of the copy; this
// object's own list is not changed.
std::shared_ptr<AttackResult> AttackResult::Clone(
    const std::function<AbilityResultList(const AbilityResultList&)>& packer) const {
  auto copy = std::make_shared<AttackResult>(SourceCardID, packer(AbilityResults));
  copy->SetIndex(Index());
  // Only the pointer is copied, so both turns share one snapshot. Placing the copy in another
  // RoundResult sets that snapshot's index for the original as well.
  copy->Snapshot = Snapshot;
  return copy;
}

std::shared_ptr<SimpleGroupResult> SimpleGroupResult::FromDict(const Json& dict) {
  // Checked before any field is read, so a dictionary of another type is refused before its
  // attacks are parsed. The closing FromDict repeats the check and reads the index.
  BeginDeserialization(dict, ContentType::SimpleGroupResult);
  std::vector<int32_t> attackers;
  if (auto* ids = GetList(dict, "ids")) {
    attackers.reserve(ids->size());
    for (const Json& e : *ids) attackers.push_back(ElementInt(e));
  }
  std::vector<std::shared_ptr<PhysicalAttackResult>> attacks;
  if (auto* atks = GetList(dict, "atks")) {
    attacks.reserve(atks->size());
    // The cast gives null for a result that is not a physical attack. The null is still stored, so
    // the attacks after it keep their places, and users of Attacks must test each entry.
    for (const Json& e : *atks)
      attacks.push_back(std::dynamic_pointer_cast<PhysicalAttackResult>(
          AbstractAbilityResult::AbilityResultFromDict(RequireDictionaryElement(e))));
  }
  auto content = std::make_shared<SimpleGroupResult>(std::move(attackers), std::move(attacks));
  AbstractRoundContent::FromDict(*content, dict);
  return content;
}

Json SimpleGroupResult::ToDict() const {
  Json out = BeginDict();
  Json::Array ids;
  for (int32_t id : Attackers) ids.emplace_back(id);
  out.Set("ids", Json(std::move(ids)));
  Json::Array atks;
  for (const auto& a : Attacks) {
    if (a) {
      atks.push_back(AbstractAbilityResult::ToDict(*a));
    } else {
      // An empty place is written as a result of another kind, which the reader leaves empty.
      Json other = Json::MakeObject();
      other.Set("content_type", ToUnderlying(AbilityType::Defence));
      atks.push_back(std::move(other));
    }
  }
  out.Set("atks", Json(std::move(atks)));
  return out;
}

// RoundResult::ToDict calls ToDict on every content, so a round holding even one such group cannot
// be written.
Json AttackGroupResult::ToDict() const {
  throw NotImplementedError("AttackGroupResult exists only in packed rounds and has no log form");
}

std::shared_ptr<BonusResult> BonusResult::FromDict(const Json& dict) {
  std::vector<BonusData> datas = ReadDatas(dict);
  std::vector<BonusDelta> deltas;
  if (auto* list = GetList(dict, "deltas")) {
    deltas.reserve(list->size());
    for (const Json& e : *list) deltas.push_back(BonusDelta::Deserialize(RequireDictionaryElement(e)));
  }
  // The type is checked only in the closing step, after both lists have been read, so a malformed
  // element is reported before a wrong type.
  auto content = std::make_shared<BonusResult>(std::move(datas), std::move(deltas));
  AbstractRoundContent::FromDict(*content, dict);
  return content;
}

Json BonusResult::ToDict() const {
  Json out = BeginDict();
  out.Set("datas", WriteDatas(Datas));
  Json::Array deltas;
  for (const auto& d : Deltas) deltas.push_back(d.Serialize());
  out.Set("deltas", Json(std::move(deltas)));
  return out;
}

// Every pointer must be non-null. Contents are shared, not copied, so putting one into a second
// round renumbers it for the first round too; as third content it gets index 2 in both.
RoundResult::RoundResult(std::vector<RoundContentPtr> contents) : _contents(std::move(contents)) {
  for (size_t i = 0; i < _contents.size(); ++i) {
    _contents[i]->SetIndex(static_cast<int32_t>(i));
    if (_contents[i]->Snapshot) _contents[i]->Snapshot->SetIndex(static_cast<int32_t>(i));
  }
}

// A new kind of content that appears in logs needs a case here. AttackGroupResult has none and
// falls to the default, which throws with the name or number of the type.
RoundContentPtr RoundResult::Parse(const Json& dict) {
  ContentType type = ReadContentType(dict);
  switch (type) {
    case ContentType::AttackResult:
      return AttackResult::FromDict(dict);
    case ContentType::BonusResult:
      return BonusResult::FromDict(dict);
    case ContentType::SimpleGroupResult:
      return SimpleGroupResult::FromDict(dict);
    default:
      throw NotImplementedError(NameOrNumber(type));
  }
}

// One unreadable content fails the whole round, since errors are not caught here. Without a list
// of attacks the round is empty.
RoundResult RoundResult::FromDict(const Json& dict) {
  BeginDeserialization(dict, ContentType::RoundResult);
  std::vector<RoundContentPtr> contents;
  if (auto* list = GetList(dict, "attacks")) {
    contents.reserve(list->size());
    for (const Json& e : *list) contents.push_back(Parse(RequireDictionaryElement(e)));
  }
  return RoundResult(std::move(contents));
}

Json RoundResult::ToDict() const {
  Json out = Json::MakeObject();
  out.Set("content_type", ToUnderlying(ContentType::RoundResult));
  Json::Array attacks;
  attacks.reserve(_contents.size());
  // List order matters more than the written "ind", because reading the round back numbers the
  // contents by position.
  for (const auto& c : _contents) attacks.push_back(c->ToDict());
  out.Set("attacks", Json(std::move(attacks)));
  return out;
}

std::shared_ptr<RoundSnapshot> RoundSnapshot::FromDict(const Json& dict) {
  BeginDeserialization(dict, ContentType::RoundSnapshot);
  int32_t round = GetInt(dict, "round", -1);
  int32_t index = GetInt(dict, "ind", -1);
  std::vector<BonusData> datas = ReadDatas(dict);
  std::vector<Deck> decks;
  if (auto* list = GetList(dict, "decks")) {
    decks.reserve(list->size());
    for (const Json& deck : *list) {
      const Json::Array* cards = deck.IfArray();
      if (!cards)
        throw InvalidCastError("Unable to cast " + std::string(generic::JsonKindName(deck.Kind())) +
                               " to list");
      Deck copy;
      copy.reserve(cards->size());
      // A card that is not an object becomes an empty place instead of being left out, so the
      // cards after it keep their positions in the deck.
      for (const Json& card : *cards)
        copy.push_back(card.IsObject() ? std::optional<Json>(card) : std::nullopt);
      decks.push_back(std::move(copy));
    }
  }
  // A snapshot without decks still takes its round and index, so a replay can place it.
  auto snapshot = std::make_shared<RoundSnapshot>(std::move(decks), datas);
  // The constructor takes only decks and bonus states, so index and round are set afterwards; both
  // are -1 when the log lacks them.
  snapshot->SetIndex(index);
  snapshot->Round = round;
  return snapshot;
}

Json RoundSnapshot::ToDict() const {
  Json out = Json::MakeObject();
  out.Set("content_type", ToUnderlying(ContentType::RoundSnapshot));
  out.Set("round", Round);
  out.Set("ind", _index);
  out.Set("datas", WriteDatas(_datas));
  Json::Array decks;
  for (const auto& deck : _decks) {
    Json::Array cards;
    // An empty place is written as null, which FromDict turns back into an empty place.
    for (const auto& card : deck) cards.push_back(card ? *card : Json());
    decks.push_back(Json(std::move(cards)));
  }
  out.Set("decks", Json(std::move(decks)));
  return out;
}

}  // namespace orvik::battle_engine
