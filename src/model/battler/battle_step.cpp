/*
 * Builds one step of a live battle from the server's JSON: the round's result, players, units,
 * parties, queues and decks. Parse finds the object that carries the step and derives the key for
 * masked names from the battle's GUID, then ParseLogs fills the members. Its order matters: units
 * come before the queues that look them up by id, and queues before the zombie set drawn from
 * them. SelectParty joins parties, units and users later, on first demand, and keeps the outcome
 * in the shared party record.
 */
#include "model/battler/battle_step.h"

#include "generic/functional/null_safe.h"
#include "generic/text/parsing.h"
#include "model/formulas/battle_name_mask.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

// The long key when the value has it, else the short one.
const Json* Either(const Json& dict, std::string_view longKey, std::string_view shortKey) {
  // Presence decides, not type: a long key with an unusable value still hides the short one, and
  // the caller then gets its fallback.
  if (const Json* value = dict.Find(longKey)) return value;
  return shortKey.empty() ? nullptr : dict.Find(shortKey);
}

std::int64_t LongOf(const Json& dict, std::string_view longKey, std::string_view shortKey,
                    std::int64_t fallback) {
  const Json* value = Either(dict, longKey, shortKey);
  if (value == nullptr) return fallback;
  if (const std::int64_t* number = value->IfInt()) return *number;
  // A number above INT64_MAX turns negative in this cast, which the range check on ids in
  // CardQueueData::Parse then refuses.
  if (const std::uint64_t* number = value->IfUInt()) return static_cast<std::int64_t>(*number);
  return fallback;
}

// Keeps only the low 32 bits of a larger number: 4294967297 becomes 1. Ids are therefore read
// through LongOf and checked before they are narrowed.
std::int32_t IntOf(const Json& dict, std::string_view longKey, std::string_view shortKey,
                   std::int32_t fallback = 0) {
  return static_cast<std::int32_t>(LongOf(dict, longKey, shortKey, fallback));
}

// None means there was no list, which differs from an empty list. An element that is no integer
// becomes 0, so the ones after it keep their positions.
std::optional<std::vector<std::int32_t>> IntList(const Json& dict, std::string_view key) {
  const Json* value = dict.Find(key);
  if (value == nullptr || !value->IsArray()) return std::nullopt;
  std::vector<std::int32_t> list;
  for (const Json& element : value->AsArray()) {
    const std::int64_t* number = element.IfInt();
    list.push_back(number ? static_cast<std::int32_t>(*number) : 0);
  }
  return list;
}

// Elements that are no integers are dropped here instead of being replaced by 0. Without an array
// the text is empty.
std::string Unmasked(const Json& dict, std::string_view key, const std::vector<std::uint8_t>& mask) {
  const Json* value = dict.Find(key);
  if (value == nullptr || !value->IsArray()) return {};
  std::vector<std::uint64_t> numbers;
  for (const Json& element : value->AsArray()) {
    if (const std::uint64_t* number = element.IfUInt())
      numbers.push_back(*number);
    else if (const std::int64_t* signedNumber = element.IfInt())
      numbers.push_back(static_cast<std::uint64_t>(*signedNumber));
  }
  return name_mask::Unmask(numbers, mask);
}

}  // namespace

std::optional<CardQueueData> CardQueueData::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  CardQueueData card;
  // The fallback of -1 makes a missing id or config id fail the check below, while 0 is accepted.
  const std::int64_t id = LongOf(dict, "id", "", -1);
  const std::int64_t configId = LongOf(dict, "config_id", "cid", -1);
  if (id < 0 || configId < 0 || id > INT32_MAX || configId > INT32_MAX) return std::nullopt;
  card.Id = static_cast<std::int32_t>(id);
  card.ConfigId = static_cast<std::int32_t>(configId);
  // A card without a count stands for one; the other numbers fall back to 0.
  card.Count = LongOf(dict, "count", "c", 1);
  card.Stars = IntOf(dict, "stars", "s");
  card.Rarity = IntOf(dict, "rarity", "r");
  card.GuildRank = IntOf(dict, "g", "");
  card.Valor = IntOf(dict, "valor", "v");
  card.Cap = IntOf(dict, "cp", "");
  card.Runes = IntList(dict, "a");
  card.Talents = IntList(dict, "t");
  const Json* user = Either(dict, "user_id", "u");
  const std::string* userId = user ? user->IfString() : nullptr;
  if (userId && userId->find_first_not_of(" \t\r\n") != std::string::npos) card.UserId = *userId;
  const Json* zombie = Either(dict, "zombie", "z");
  // Only a boolean true counts; the number 1 does not make a zombie.
  card.Zombie = zombie && zombie->IsBool() && zombie->AsBool();
  return card;
}

// Refused elements are skipped, so an index into the result need not match the index in the JSON.
std::vector<CardQueueData> CardQueueData::ParseList(const Json& list) {
  std::vector<CardQueueData> cards;
  if (!list.IsArray()) return cards;
  for (const Json& element : list.AsArray())
    if (auto card = Parse(element)) cards.push_back(std::move(*card));
  return cards;
}

// The ids change places: a queue card with Id 12 and ConfigId 305 becomes a card with Id 305 and
// UniqueId 12. Absent runes or talents leave the new card's defaults.
BattlerCardData CardQueueData::Convert() const {
  BattlerCardData card;
  card.Id = ConfigId;
  card.Count = Count;
  card.Stars = Stars;
  card.Rarity = Rarity;
  card.GuildRank = GuildRank;
  card.Valor = Valor;
  card.Cap = Cap;
  if (Runes) card.Runes = *Runes;
  if (Talents) card.Talents = *Talents;
  card.UniqueId = Id;
  return card;
}

std::optional<BattleUserInfo> BattleUserInfo::Parse(const Json& dict, const std::vector<std::uint8_t>& key) {
  if (!dict.IsObject()) return std::nullopt;
  BattleUserInfo user;
  user.ID = dict::GetText(dict, "id", "").value_or("");
  if (user.ID.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  user.Avatar = dict::GetText(dict, "avatar_url", "").value_or("");
  // Name and prefix arrive as lists of masked numbers; a key taken from another battle's GUID
  // would not be the one meant for them.
  user.Name = Unmasked(dict, "shame", key);
  user.Prefix = Unmasked(dict, "ctag", key);
  user.PlayerType = dict::GetEnum(dict, "role", PlayerFlag::None);
  user.Privacy = dict::GetEnum(dict, "cprv", ClanPrivacy::Unknown);
  return user;
}

// Any object gives a party, even one with no id, owner or units; units that are no integers are
// skipped.
std::optional<PartyQueueData> PartyQueueData::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  PartyQueueData party;
  party.Id = dict::GetText(dict, "id", "").value_or("");
  party.UserId = dict::GetText(dict, "o", "").value_or("");
  if (const Json* units = dict::GetList(dict, "u"))
    for (const Json& unit : units->AsArray())
      if (const std::int64_t* id = unit.IfInt()) party.Units.push_back(static_cast<std::int32_t>(*id));
  return party;
}

std::optional<BattleStep> BattleStep::Parse(std::string_view battleGuid, const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  // The step may lie at the top or inside "logs". Having "actions" at the top settles it;
  // otherwise "logs" is used if it is an object, else the top again. So {"logs": {"step": 4}} is
  // read from the inner object.
  const Json* source = &dict;
  if (!dict.Find("actions"))
    if (const Json* logs = dict::GetObject(dict, "logs")) source = logs;
  if (!source->Find("step")) return std::nullopt;
  BattleStep step;
  step.ParseLogs(*source, name_mask::KeyOf(battleGuid));
  return step;
}

void BattleStep::ParseLogs(const Json& dict, const std::vector<std::uint8_t>& key) {
  Step = dict::GetInt(dict, "step");
  // Without the key Round keeps its default; with a value that is no object, the round parser is
  // given an empty object instead.
  if (const Json* actions = dict.Find("actions"))
    Round = battle_engine::RoundResult::FromDict(actions->IsObject() ? *actions : Json::MakeObject());
  if (const Json* users = dict::GetList(dict, "users")) {
    for (const Json& element : users->AsArray()) {
      std::optional<BattleUserInfo> user = BattleUserInfo::Parse(element, key);
      if (!user) continue;
      // A step names each player once; a repeated id keeps the first.
      if (!Users.try_emplace(user->ID, *user).second)
        generic::argument_check::Error("BattleStep", "A step names user " + user->ID + " twice");
    }
  }
  const Json* snapshot = dict::GetObject(dict, "snapshot");
  if (snapshot == nullptr) return;
  if (const Json* info = dict::GetObject(*snapshot, "info")) {
    // A repeated unit id keeps the last record, the opposite of the users above.
    for (const CardQueueData& unit : CardQueueData::ParseList((*info)["units"]))
      Units.insert_or_assign(unit.Id, unit);
    if (const Json* parties = dict::GetList(*info, "parties"))
      for (const Json& element : parties->AsArray())
        if (auto party = PartyQueueData::Parse(element)) {
          auto shared = std::make_shared<PartyQueueData>(std::move(*party));
          // One record is entered under each of its units: a party of units 7 and 9 is the same
          // object under both, so what SelectParty fills in for 7 is there for 9. A unit named by
          // two parties belongs to the later one.
          for (std::int32_t unit : shared->Units) _parties[unit] = shared;
        }
    if (const Json* rounds = dict::GetObject(*info, "rounds"))
      for (const auto& [unit, value] : rounds->AsObject())
        if (std::optional<std::int32_t> id = generic::try_parse::ToInt(unit)) {
          const std::int64_t* count = value.IfInt();
          Counters[*id] = count ? static_cast<std::int32_t>(*count) : 0;
        }
    RoundMax = dict::GetInt(*info, "rmax");
  }
  if (const Json* queue = dict::GetObject(*snapshot, "queue")) {
    // Queues come in two forms, as ids of units read above or as whole cards. The presence of
    // "atk_ids" chooses the form for both sides.
    if (queue->Find("atk_ids")) {
      auto pick = [this](const Json& ids, std::vector<CardQueueData>& into) {
        if (!ids.IsArray()) return;
        // An id not found in Units is passed over, so a queue can be shorter than its id list.
        for (const Json& id : ids.AsArray())
          if (const std::int64_t* unit = id.IfInt())
            if (auto found = Units.find(static_cast<std::int32_t>(*unit)); found != Units.end())
              into.push_back(found->second);
      };
      pick((*queue)["atk_ids"], FirstQueue);
      pick((*queue)["def_ids"], SecondQueue);
    } else {
      FirstQueue = CardQueueData::ParseList((*queue)["atk"]);
      SecondQueue = CardQueueData::ParseList((*queue)["def"]);
    }
    // The counts have keys of their own and are not checked against the queue lengths.
    FirstCardsCount = dict::GetInt(*queue, "atk_count");
    SecondCardsCount = dict::GetInt(*queue, "def_count");
  }
  const Json* decks = snapshot->Find("decks");
  if (decks == nullptr) return;
  // Missing decks end the reading quietly, while decks of the wrong shape are reported first; what
  // was read before stays in the step.
  if (!decks->IsArray() || decks->Size() != 2) {
    generic::argument_check::Error(
        "BattleStep", "Snapshots count is " + std::to_string(decks->IsArray() ? decks->Size() : 0));
    return;
  }
  if (!(*decks)[0].IsArray() || !(*decks)[1].IsArray()) {
    generic::argument_check::Error("BattleStep", "Snapshot parsing list error");
    return;
  }
  FirstDeck = CardSnapshot::ParseList((*decks)[0]);
  SecondDeck = CardSnapshot::ParseList((*decks)[1]);
  // Zombies come from the queue cards and from the deck elements below. They form a set, so a unit
  // flagged in both places is held once.
  for (const auto* queueList : {&FirstQueue, &SecondQueue})
    for (const CardQueueData& card : *queueList)
      if (card.Zombie) Zombies.insert(card.Id);
  for (std::size_t side = 0; side < 2; ++side)
    for (const Json& element : (*decks)[side].AsArray())
      if (element.IsObject() && dict::GetInt(element, "id") >= 1 && dict::GetBool(element, "zombie"))
        Zombies.insert(dict::GetInt(element, "id"));
  CreatedAt = dict::GetUniversalTime(dict, "created_at", generic::DateTime::MinValue());
}

// The first queue is searched before the second and the first match wins, even if its owner is
// blank. The returned reference points into the queue, so it must not outlive a change to it.
const std::string& BattleStep::SelectCardOwner(std::int32_t unitId) const {
  for (const auto* queue : {&FirstQueue, &SecondQueue})
    for (const CardQueueData& card : *queue)
      if (card.Id == unitId) return card.UserId;
  return CardSnapshot::EmptyOwnerId();
}

const PartyQueueData* BattleStep::SelectParty(std::int32_t unitId) const {
  auto found = _parties.find(unitId);
  if (found == _parties.end()) return nullptr;
  PartyQueueData& party = *found->second;
  // The first successful call fills the record and later calls return it as it stands, so the user
  // data and counters are those of that first call. It is written through the shared pointer,
  // which is why a const method can do it.
  if (party.Party) return &party;
  BattlerDeckParty cards;
  for (std::int32_t unit : party.Units)
    if (auto known = Units.find(unit); known != Units.end())
      cards.Cards.emplace_back(known->second.Convert());
  // No known unit means no party. Nothing is stored in that case, so the next call tries again.
  if (cards.Cards.empty()) return nullptr;
  party.Party = std::move(cards);
  // An owner missing from the step's users does not refuse the party; its name, prefix, type and
  // privacy just stay unset.
  if (auto user = Users.find(party.UserId); !party.UserId.empty() && user != Users.end()) {
    party.UserName = user->second.Name;
    party.Prefix = user->second.Prefix;
    party.UserType = user->second.PlayerType;
    party.Privacy = user->second.Privacy;
  }
  party.Rounds = Counters;
  party.RoundMax = RoundMax;
  return &party;
}

}  // namespace orvik::model
